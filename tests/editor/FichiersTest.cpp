// The file dialog on a scripted selector (chosen, cancelled, hostile paths refused, bounded copies), the
// file-name part of a path, the filters by type, the web addresses the editor agrees to open with a
// recording opener and the manual's percent-encoded address.
#include "../gui/SelecteurScripte.h"
#include "FixtureEditeur.h"
#include "gui/Choix.h"
#include "gui/MessageDialogue.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
class Fichiers : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        editeur->SetFabriqueSelecteurs([this](VSTGUI::CFrame*, bool ouvrir)
                                       { return std::make_unique<SelecteurScripte>(script, ouvrir); });
        editeur->SetOuvreurAdresse(
            [this](const char* adresse)
            {
                ouvertes.emplace_back(adresse);
                return kStatutOuvreur;
            });
    }
    static constexpr int kStatutOuvreur = 7;
    Script script;
    std::vector<std::string> ouvertes;
};
} // namespace

TEST_F(Fichiers, FileNameIsWhatFollowsTheLastSlash)
{
    struct
    {
        std::string chemin;
        std::string nom;
    } const cas[] = {
        {"/Users/me/Banks/My Bank.emvx", "My Bank.emvx"},
        {"/x", "x"},
        {"plain.emvx", "plain.emvx"},
        {"dir/", ""},
        {"/d/" + std::string(400, 'n'), std::string(TeskVdEdit::kTailleNomFichier - 1, 'n')},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.chemin.substr(0, 32));
        std::string chemin = c.chemin;
        char nom[TeskVdEdit::kTailleNomFichier + 8];
        std::memset(nom, 'z', sizeof nom);
        EXPECT_EQ(editeur->CheckNomFichier(chemin.data(), nom), 1);
        EXPECT_EQ(std::string(nom), c.nom);
    }
    char nom[TeskVdEdit::kTailleNomFichier];
    EXPECT_EQ(editeur->CheckNomFichier(nullptr, nom), 0);
}

TEST_F(Fichiers, FilterFollowsTheFileType)
{
    const std::string presets = "MorvEX Files (*.emvx)|*.emvx|All Files (*.*)|*.*||";
    const std::string sequences = "MorvEX Seq Files (*.seqvd)|*.seqvd|All Files (*.*)|*.*||";
    EXPECT_EQ(TeskVdEdit::FiltreDialogue(1), presets);
    EXPECT_EQ(TeskVdEdit::FiltreDialogue(24), sequences);
    EXPECT_EQ(TeskVdEdit::FiltreDialogue(0), sequences);
}

TEST_F(Fichiers, ChosenPathCountsOnlyWhenAbsolutePrintableAndShort)
{
    struct
    {
        std::vector<std::string> fichiers;
        bool ouvre;
        int resultat;
        std::string sortie; // the name buffer after the call: the earlier choice when refused
    } const cas[] = {
        {{"/home/u/Banks/b.emvx"}, true, 1, "/home/u/Banks/b.emvx"},
        {{}, false, -1, "/home/u/Banks/b.emvx"}, // cancelled: the buffer's earlier content
        {{"b.emvx"}, true, -1, "/home/u/Banks/b.emvx"},
        {{"/a/b\n.emvx"}, true, -1, "/home/u/Banks/b.emvx"},
        {{"/a/b\x7f"}, true, -1, "/home/u/Banks/b.emvx"},
        {{"/" + std::string(255, 'p')}, true, -1, "/home/u/Banks/b.emvx"},
        {{"/" + std::string(254, 'p')}, false, 1, "/" + std::string(254, 'p')},
        {{"/a/1", "/a/2"}, true, 1, "/a/2"},
    };
    ASSERT_TRUE(Ouvre());
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.fichiers.empty() ? "cancel" : c.fichiers.back().substr(0, 16));
        script.fichiers = c.fichiers;
        script.journal.clear();
        char sortie[TeskVdEdit::kTailleNom + 8];
        std::memset(sortie, 'z', sizeof sortie);
        EXPECT_EQ(editeur->OpenDialogBox(sortie, c.ouvre, 0, 1), c.resultat);
        EXPECT_EQ(std::string(sortie), c.sortie);
        EXPECT_EQ(script.journal, (std::vector<std::string>{c.ouvre ? "ouvre" : "enregistre",
                                                            "Choose a Teskwerk Bank File"}));
        EXPECT_EQ(script.vivants, 0);
    }
    // through the browser's interface, and not at all once closed
    CViewPresetCallback* rappel = editeur;
    script.fichiers = {"/x/y.seqvd"};
    char sortie[TeskVdEdit::kTailleNom];
    EXPECT_EQ(rappel->OpenDialogBox(sortie, true, 0, 24), 1);
    EXPECT_STREQ(sortie, "/x/y.seqvd");
    editeur->close();
    script.journal.clear();
    EXPECT_EQ(editeur->OpenDialogBox(sortie, true, 0, 1), -1);
    EXPECT_TRUE(script.journal.empty());
}

TEST_F(Fichiers, OnlyTheSoundPageAndTheManualAreOpened)
{
    ASSERT_TRUE(Ouvre());
    const std::string page = TeskVdEdit::kPageSons;
    EXPECT_EQ(editeur->OuvrirWebPage(nullptr), 3);
    for (const std::string& refusee :
         {std::string("https://example.com/"), page + "; rm -rf ~", page + "/x",
          std::string("file:///etc/passwd"), std::string("--help"), std::string()})
    {
        SCOPED_TRACE(refusee);
        EXPECT_EQ(editeur->OuvrirWebPage(refusee.c_str()), -4960);
    }
    EXPECT_TRUE(ouvertes.empty());
    EXPECT_EQ(editeur->OuvrirWebPage(page.c_str()), kStatutOuvreur);
    EXPECT_EQ(ouvertes, std::vector<std::string>{page});
    // the manual: its own path, percent-encoded after file://
    char attendu[TeskVdEdit::kTailleAdresse];
    ASSERT_TRUE(TeskVdEdit::AdresseManuel(plugin->GetPathManuel(), attendu, sizeof attendu));
    ouvertes.clear();
    EXPECT_EQ(editeur->OuvreManuel(), kStatutOuvreur);
    EXPECT_EQ(ouvertes, std::vector<std::string>{attendu});
    EXPECT_EQ(editeur->OuvrirWebPage(attendu), kStatutOuvreur);
    editeur->close();
    ouvertes.clear();
    EXPECT_EQ(editeur->OuvreManuel(), -4960);
    EXPECT_TRUE(ouvertes.empty());
}

TEST(AdresseManuel, PathIsPercentEncodedAfterTheFileScheme)
{
    struct
    {
        std::string chemin;
        int taille;
        bool fait;
        std::string adresse;
    } const cas[] = {
        {"/usr/share/doc/morvex/Manual.pdf", 512, true, "file:///usr/share/doc/morvex/Manual.pdf"},
        {"/a b/c~d_e-f.pdf", 512, true, "file:///a%20b/c~d_e-f.pdf"},
        {"/x?y#z%&'\"", 512, true, "file:///x%3Fy%23z%25%26%27%22"},
        {"/caf\xc3\xa9", 512, true, "file:///caf%C3%A9"},
        {"/ab", 11, true, "file:///ab"},
        {"/abc", 11, false, ""}, // does not fit with its terminator
        {"/a b", 12, false, ""}, // nor does an escape cut in two
        {"relative/x", 512, false, ""},
        {"", 512, false, ""},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.chemin);
        std::vector<char> adresse(static_cast<std::size_t>(c.taille), 'z');
        EXPECT_EQ(TeskVdEdit::AdresseManuel(c.chemin.c_str(), adresse.data(), c.taille), c.fait);
        EXPECT_EQ(std::string(adresse.data()), c.adresse);
    }
    char adresse[8];
    EXPECT_FALSE(TeskVdEdit::AdresseManuel(nullptr, adresse, sizeof adresse));
}

// Without a selector that can run, "Import Bank" and the MIDI panel's import and export say so on the
// frame; a click closes the message; a cancelled selector still shows nothing.
TEST_F(Fichiers, NoSelectorToRunIsToldNeverACancel)
{
    ASSERT_TRUE(Ouvre());
    Idle();
    CChoix* m337 = editeur->MenuPreset(337);
    int importe = -1;
    for (int32_t i = 0; i < m337->getNbEntries(); ++i)
        if (m337->getEntry(i)->getTitle() == "Import Bank") importe = i;
    ASSERT_GE(importe, 0);
    const std::function<void()> actions[] = {
        [&]
        {
            Harnais::ChoixMenu(frame, importe);
            m337->popup();
        },
        [&]
        {
            editeur->OuvreDialogue(TeskVdEdit::kPanneauMidi);
            Envoie(488, 0.0f);
        },
        [&]
        {
            editeur->OuvreDialogue(TeskVdEdit::kPanneauMidi);
            Envoie(489, 0.0f);
        },
    };
    for (std::size_t a = 0; a < std::size(actions); ++a)
        for (bool sansSelecteur : {true, false})
        {
            SCOPED_TRACE(testing::Message()
                         << "action " << a << (sansSelecteur ? ", no selector" : ", cancel"));
            script.sansSelecteur = sansSelecteur;
            script.journal.clear();
            actions[a]();
            EXPECT_FALSE(script.journal.empty()); // a selector was asked for
            CMessageDialogue* message = CMessageDialogue::Courant(frame);
            if (!sansSelecteur)
            {
                EXPECT_EQ(message, nullptr);
                continue;
            }
            ASSERT_NE(message, nullptr);
            EXPECT_STREQ(message->Texte(), MBox::kMessageSansSelecteur);
            const VSTGUI::CPoint centre = frame->getViewSize().getCenter();
            Harnais::Presse(frame, centre);
            Harnais::Relache(frame, centre);
            EXPECT_EQ(CMessageDialogue::Courant(frame), nullptr);
        }
}
