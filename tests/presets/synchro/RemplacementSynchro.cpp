// The safe rewrite puts the new content on the disk before it renames it over the old file: fsync and
// rename are taken over in this test program (the program's own definitions come before the C library's,
// no preload needed) and recorded in order; a failing fsync must leave the old file and no rename.
#include "commun/DossierTemporaire.h"
#include "commun/FichierTexte.h"
#include "presets/FichierRemplacement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct stAppel
{
    std::string fonction, chemin, destination;
};
std::vector<stAppel> gJournal;
bool gEnregistre = false;
bool gFsyncEchoue = false;

std::string CheminDescripteur(int fd)
{
    char lien[PATH_MAX] = {};
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), lien, sizeof lien - 1);
    return n > 0 ? std::string(lien, static_cast<size_t>(n)) : std::string();
}
} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync reel = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (gEnregistre)
    {
        gJournal.push_back({"fsync", CheminDescripteur(fd), {}});
        if (gFsyncEchoue)
        {
            errno = EIO;
            return -1;
        }
    }
    return reel(fd);
}

extern "C" int rename(const char* ancien, const char* nouveau) noexcept
{
    using Rename = int (*)(const char*, const char*);
    static const Rename reel = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (gEnregistre) gJournal.push_back({"rename", ancien, nouveau});
    return reel(ancien, nouveau);
}

TEST(RemplacementSynchro, TheNewContentIsSyncedBeforeItsRenameAndAFailedSyncRenamesNothing)
{
    for (bool echec : {false, true})
    {
        SCOPED_TRACE(echec ? "failing fsync" : "fsync succeeds");
        CDossierTemporaire dossier;
        const auto cible = std::filesystem::canonical(dossier.Chemin()) / "preset1000.inf";
        EcritFichier(cible, "old");
        gJournal.clear();
        gFsyncEchoue = echec;
        gEnregistre = true;
        bool remplace = false;
        {
            CFichierRemplacement r(cible.c_str());
            ASSERT_NE(r.Fichier(), nullptr);
            std::fputs("new", r.Fichier());
            remplace = r.Termine();
        }
        gEnregistre = false;
        ASSERT_FALSE(gJournal.empty());
        EXPECT_EQ(gJournal[0].fonction, "fsync");
        const std::string temporaire = gJournal[0].chemin;
        EXPECT_NE(temporaire, cible.string());
        EXPECT_EQ(std::filesystem::path(temporaire).parent_path(), cible.parent_path());
        if (echec)
        {
            EXPECT_FALSE(remplace);
            EXPECT_EQ(gJournal.size(), 1u); // no rename
            EXPECT_EQ(LitFichier(cible), "old");
        }
        else
        {
            EXPECT_TRUE(remplace);
            ASSERT_EQ(gJournal.size(), 2u);
            EXPECT_EQ(gJournal[1].fonction, "rename");
            EXPECT_EQ(gJournal[1].chemin, temporaire);
            EXPECT_EQ(gJournal[1].destination, cible.string());
            EXPECT_EQ(LitFichier(cible), "new");
        }
        EXPECT_FALSE(std::filesystem::exists(temporaire));
    }
}
