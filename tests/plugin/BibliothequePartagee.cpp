// Two libraries over one user folder, as two instances of the plug-in in one host (two threads) or in
// two hosts (two processes), each through a few hundred mixed operations at once: saves as new, saves
// over, deletes, renames and favourite marks, each acting on its own listing, which goes out of date
// whenever the other instance changes the folder. Each worker keeps a journal of what its library
// reported done; afterwards every preset reported saved and not reported deleted must be on disk,
// whole, under a name and with a body that were given to that very preset, and every mark must
// survive.
#include "BibliothequeFixture.h"

#include <atomic>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr int kOperations = 150;
constexpr int kPlageIdentificateurs = 15000;

// The plug-in's information reader, with a body of one text line and identifiers from a range of the
// worker's own, so that the journal names every preset without ambiguity.
class CRappelMarque : public CClassePresetCallback
{
public:
    CRappelMarque(CTeskVd& plugin, int travailleur)
        : mPlugin(plugin), mIdentificateur(1 + travailleur * kPlageIdentificateurs)
    {
    }
    std::string mCorps;

    int EcritureParametres(FILE* f) override { return std::fputs(mCorps.c_str(), f) >= 0 ? 0 : 1; }
    int LectureParametre(FILE*) override { return 0; }
    int CreateIdent() override { return mIdentificateur++; }
    void InitLectureInfo() override { Rappel().InitLectureInfo(); }
    int FinLectureInfo(InfoPreset* i) override { return Rappel().FinLectureInfo(i); }
    int LectureParametresInformation(FILE* f, InfoPreset* i) override
    {
        return Rappel().LectureParametresInformation(f, i);
    }
    int EcritureParametresInformationSpecial(FILE* f, InfoPreset* i) override
    {
        return Rappel().EcritureParametresInformationSpecial(f, i);
    }
    int AnalyseBufferExport(int, char*, int) override { return 0; }
    void DebutExport(int) override {}
    void FinExport(int) override {}
    int ExportOtherTypeGestion(int, FILE*, char*) override { return 0; }
    int ImportOtherTypeGestion(int, int, char*, char*, char*, FILE*) override { return 0; }

private:
    CClassePresetCallback& Rappel() { return mPlugin; }
    CTeskVd& mPlugin;
    int mIdentificateur;
};

// What one worker's library reported: "S id text" saved as new, "T id text" a name or body given to
// it since, "D id" deleted, "F id" marked favourite.
std::string Melee(const std::string& usine, const std::string& utilisateur, int travailleur)
{
    CTeskVd plugin(&RappelSimule);
    CRappelMarque rappel(plugin, travailleur);
    CGestionPreset gestion(&rappel, 1);
    gestion.SetPtInstall(usine.c_str(), utilisateur.c_str());
    InfoPreset courant{};
    gestion.SetPtrZoneChunk(&courant);
    gestion.InitImageDisquePresets();
    std::mt19937 alea(static_cast<unsigned>(travailleur) * 7919u + 11u);
    std::ostringstream journal;
    for (int i = 0; i < kOperations; ++i)
    {
        char texte[32];
        std::snprintf(texte, sizeof texte, "W%dn%d", travailleur, i);
        const auto& map = gestion.MapPresets();
        const int choix = static_cast<int>(alea() % 10);
        if (choix < 4 || map.empty())
        {
            courant = InfoPreset{};
            gestion.ChangeNomPreset(texte);
            rappel.mCorps = texte;
            if (gestion.EcriturePreset(0, 1, 0) == 0)
                journal << "S " << courant.Identificateur << ' ' << texte << '\n';
            continue;
        }
        auto it = map.begin();
        std::advance(it, static_cast<long>(alea() % map.size()));
        const InfoPreset cible = it->second;
        const int numero = cible.Numero;
        const auto tient = [&](int identificateur)
        {
            const auto e = gestion.MapPresets().find(numero);
            return e != gestion.MapPresets().end() && e->second.Identificateur == identificateur;
        };
        if (choix < 6)
        {
            gestion.EffaceChamp(CGestionPreset::kChampNom, {}, nullptr, numero);
            if (!tient(cible.Identificateur)) journal << "D " << cible.Identificateur << '\n';
        }
        else if (choix < 8)
        {
            gestion.RenameChamp(CGestionPreset::kChampNom, {}, nullptr, texte, numero);
            const auto e = gestion.MapPresets().find(numero);
            if (tient(cible.Identificateur) && std::strcmp(e->second.Nom, texte) == 0)
                journal << "T " << cible.Identificateur << ' ' << texte << '\n';
        }
        else if (choix < 9)
        {
            courant = cible;
            gestion.ChangeNomPreset(texte);
            rappel.mCorps = texte;
            if (gestion.EcriturePreset(0, 0, 0) == 0)
                journal << "T " << cible.Identificateur << ' ' << texte << '\n';
        }
        else if (cible.Identificateur / kPlageIdentificateurs == travailleur && cible.Favori == 0)
        {
            // Each worker marks only its own presets, and never unmarks one: a mark set must stay.
            gestion.ChangeNomChamp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, numero);
            if (tient(cible.Identificateur) && gestion.MapPresets().at(numero).Favori == 1)
                journal << "F " << cible.Identificateur << '\n';
        }
    }
    return journal.str();
}

struct stProcessus
{
    pid_t pid = -1;
    int lecture = -1;
};

// The worker in a child process of its own; its journal comes back through a pipe (a few kilobytes,
// well within the pipe's buffer, so the child never waits for the parent to read).
stProcessus LanceMelee(const std::string& usine, const std::string& utilisateur, int travailleur)
{
    int tube[2];
    if (pipe(tube) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(tube[0]);
        const std::string journal = Melee(usine, utilisateur, travailleur);
        const bool ecrit =
            write(tube[1], journal.data(), journal.size()) == static_cast<ssize_t>(journal.size());
        _exit(ecrit ? 0 : 1);
    }
    close(tube[1]);
    return {pid, tube[0]};
}

std::string AttendsMelee(const stProcessus& p)
{
    std::string journal;
    char bloc[4096];
    for (ssize_t n; p.lecture >= 0 && (n = read(p.lecture, bloc, sizeof bloc)) > 0;)
        journal.append(bloc, static_cast<std::size_t>(n));
    if (p.lecture >= 0) close(p.lecture);
    int statut = 0;
    if (p.pid < 0 || waitpid(p.pid, &statut, 0) != p.pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
        ADD_FAILURE() << "the worker process failed";
    return journal;
}

struct stAttendu
{
    std::set<std::string> textes;
    bool efface = false;
    bool favori = false;
};
} // namespace

class BibliothequePartagee : public BibliothequeFixture, public ::testing::WithParamInterface<bool>
{
protected:
    void Verifie(const std::vector<std::string>& journaux)
    {
        std::map<int, stAttendu> attendus;
        for (const std::string& j : journaux)
        {
            std::istringstream lignes(j);
            std::string action, texte;
            int id = 0;
            while (lignes >> action >> id)
            {
                if (action == "S" || action == "T")
                {
                    lignes >> texte;
                    attendus[id].textes.insert(texte);
                }
                attendus[id].efface |= action == "D";
                attendus[id].favori |= action == "F";
            }
        }
        ASSERT_FALSE(attendus.empty());
        mGestion->InitImageDisquePresets();
        std::map<int, const InfoPreset*> surDisque;
        for (const auto& [numero, info] : mGestion->MapPresets())
        {
            EXPECT_TRUE(surDisque.emplace(info.Identificateur, &info).second)
                << "identifier " << info.Identificateur << " twice";
            const auto a = attendus.find(info.Identificateur);
            ASSERT_NE(a, attendus.end()) << "preset " << numero << " was never reported saved";
            EXPECT_TRUE(a->second.textes.contains(info.Nom)) << numero << " is named " << info.Nom;
            const std::string corps = LitFichier(mUtilisateur / Nom(numero, ".prt"));
            EXPECT_TRUE(a->second.textes.contains(corps)) << numero << " holds the body " << corps;
            EXPECT_EQ(info.Favori, a->second.favori ? 1 : 0) << numero << " lost or gained its mark";
        }
        int vivants = 0;
        for (const auto& [id, a] : attendus)
            if (!a.efface && !a.textes.empty())
            {
                ++vivants;
                EXPECT_TRUE(surDisque.contains(id))
                    << "preset " << id << " (" << *a.textes.begin() << ") lost";
            }
        EXPECT_GT(vivants, 20);
    }
};

TEST_P(BibliothequePartagee, NothingReportedDoneIsLostOrMixed)
{
    std::string journaux[2];
    if (GetParam())
    {
        const stProcessus a = LanceMelee(mCheminUsine, mCheminUtilisateur, 0);
        const stProcessus b = LanceMelee(mCheminUsine, mCheminUtilisateur, 1);
        journaux[0] = AttendsMelee(a);
        journaux[1] = AttendsMelee(b);
    }
    else
    {
        std::thread autre([&] { journaux[1] = Melee(mCheminUsine, mCheminUtilisateur, 1); });
        journaux[0] = Melee(mCheminUsine, mCheminUtilisateur, 0);
        autre.join();
    }
    Verifie({journaux[0], journaux[1]});
}

INSTANTIATE_TEST_SUITE_P(DeuxInstances, BibliothequePartagee, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TwoProcesses" : "TwoThreads"; });
