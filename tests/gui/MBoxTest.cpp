// The file dialogs on a scripted selector: the title, the last file of several, cancel, the multi-
// selection's paths and release, buffers too small, no selector at all or one that cannot run.
#include "gui/MBox.h"
#include "SelecteurScripte.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
MBox Boite(Script& s)
{
    return MBox([&s](VSTGUI::CFrame*, bool ouvrir) { return std::make_unique<SelecteurScripte>(s, ouvrir); });
}

TEST(MBox, OneDialogReturnsTheLastFileChosen)
{
    struct Cas
    {
        std::vector<std::string> fichiers;
        int taille;
        int resultat;
        std::string chemin;
    };
    const Cas cas[] = {
        {{"/a/banque.fxb"}, 64, 1, "/a/banque.fxb"},
        {{"/a/1", "/a/2", "/a/3"}, 64, 1, "/a/3"},
        {{}, 64, -1, "avant"},               // cancel
        {{"/a/trop/long"}, 12, -1, "avant"}, // does not fit: untouched
        {{"/a/juste/11"}, 12, 1, "/a/juste/11"},
    };
    for (const Cas& c : cas)
    {
        Script s{c.fichiers, {}, 0, false};
        MBox boite = Boite(s);
        char chemin[64] = "avant";
        EXPECT_EQ(boite.FichierDialogue(chemin, c.taille, false, "fxb", nullptr, nullptr, nullptr),
                  c.resultat);
        EXPECT_EQ(chemin, c.chemin);
        EXPECT_EQ(s.journal, (std::vector<std::string>{"enregistre", "Choose a Teskwerk Bank File"}));
        EXPECT_EQ(s.vivants, 0);
    }
}

TEST(MBox, MultiSelectionHoldsItsSelectorUntilReleased)
{
    Script s{{"/x/1", "/x/2", "/x/3"}, {}, 0, false};
    {
        MBox boite = Boite(s);
        EXPECT_EQ(boite.FichierDialogueMultiple(true), 3);
        EXPECT_EQ(s.vivants, 1);
        char chemin[16] = "avant";
        boite.GetPathDialogueMultiple(chemin, sizeof chemin, 3);
        EXPECT_STREQ(chemin, "avant");
        boite.GetPathDialogueMultiple(chemin, sizeof chemin, -1);
        EXPECT_STREQ(chemin, "avant");
        boite.GetPathDialogueMultiple(chemin, sizeof chemin, 1);
        EXPECT_STREQ(chemin, "/x/2");
        boite.ReleaseDialogueMultiple();
        boite.ReleaseDialogueMultiple();
        EXPECT_EQ(s.vivants, 0);
        boite.GetPathDialogueMultiple(chemin, sizeof chemin, 0);
        EXPECT_STREQ(chemin, "/x/2");
        EXPECT_EQ(boite.FichierDialogueMultiple(true), 3);
    }
    EXPECT_EQ(s.vivants, 0); // the destructor releases a selector still held
    s.fichiers.clear();
    MBox annule = Boite(s);
    EXPECT_EQ(annule.FichierDialogueMultiple(false), -1);
    EXPECT_EQ(s.vivants, 0);
    // no selector made, or one that cannot run: told apart from a cancel
    MBox sans([](VSTGUI::CFrame*, bool) { return std::unique_ptr<ISelecteurFichiers>(); });
    char chemin[8] = "avant";
    EXPECT_EQ(sans.FichierDialogue(chemin, sizeof chemin, true), MBox::kSansSelecteur);
    EXPECT_EQ(sans.FichierDialogueMultiple(true), MBox::kSansSelecteur);
    EXPECT_STREQ(chemin, "avant");
    s.fichiers = {"/x/1"};
    s.sansSelecteur = true;
    MBox echoue = Boite(s);
    EXPECT_EQ(echoue.FichierDialogue(chemin, sizeof chemin, true), MBox::kSansSelecteur);
    EXPECT_EQ(echoue.FichierDialogueMultiple(true), MBox::kSansSelecteur);
    EXPECT_STREQ(chemin, "avant");
    EXPECT_EQ(s.vivants, 0);
}
} // namespace
