// What the editor tells the user after a bank file import or export: every way the editor offers
// (the group menu, the browser's import button and selection export, the pattern menu, the preset
// menu's export) over a good file, a missing one, one damaged by a zero byte, and paths no bank can
// be written to. A failure is shown as a message on the frame, never the success text, and the
// library's result stays the one the plug-in keeps.
#include "../gui/SelecteurScripte.h"
#include "FixtureBrowser.h"
#include "gui/MessageDialogue.h"
#include "presets/GestionPreset.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace
{
constexpr float kRelache = 0.25f;

class ResultatsBanque : public FixtureBrowser
{
protected:
    void SetUp() override
    {
        FixtureBrowser::SetUp();
        editeur->SetFabriqueSelecteurs([this](VSTGUI::CFrame*, bool ouvrir)
                                       { return std::make_unique<SelecteurScripte>(script, ouvrir); });
        Bibliotheque();
        bonne = Chemin("bonne.emvx");
        std::string chemin = bonne, nom = "Export";
        plugin->ExportBanque(chemin.data(), nom.data());
        ASSERT_EQ(plugin->ResultatBanque(), CGestionPreset::kExporte);
        bonnesSequences = Chemin("bonnes.seqvd");
        chemin = bonnesSequences;
        plugin->ExportSequencer(chemin.data(), nom.data());
        ASSERT_EQ(plugin->ResultatBanque(), CGestionPreset::kExporte);
        ASSERT_TRUE(Ouvre());
        Idle();
    }
    std::string Chemin(const char* nom) const { return (mDossier.Chemin() / nom).string(); }
    // A copy of a bank with a zero byte in its first block's information lines.
    std::string Endommage(const std::string& source, const char* nom) const
    {
        std::ifstream entree(source, std::ios::binary);
        std::string octets((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>());
        const std::size_t fin = octets.find('\n', octets.find("VERSION"));
        octets.insert(fin + 1, std::string("NOM\0 Hidden\n", 12));
        const std::string chemin = Chemin(nom);
        std::ofstream(chemin, std::ios::binary) << octets;
        return chemin;
    }
    // An entry of the group menu by its caption, picked through the scripted presenter.
    void ChoisitDans337(const char* titre)
    {
        CChoix* m337 = editeur->MenuPreset(kMENU_GROUPE_PRESET);
        ASSERT_NE(m337, nullptr);
        for (int32_t i = 0; i < m337->getNbEntries(); ++i)
            if (m337->getEntry(i)->getTitle() == titre)
            {
                Harnais::ChoixMenu(frame, i);
                m337->popup();
                return;
            }
        FAIL() << titre;
    }
    // The message on the frame, then closed by a click as the user does; empty when none was shown.
    std::string MessageFerme()
    {
        CMessageDialogue* message = CMessageDialogue::Courant(frame);
        if (!message) return {};
        const std::string texte = message->Texte();
        const VSTGUI::CPoint centre = frame->getViewSize().getCenter();
        Harnais::Presse(frame, centre);
        Harnais::Relache(frame, centre);
        EXPECT_EQ(CMessageDialogue::Courant(frame), nullptr);
        return texte;
    }

    // A message was shown: the success text exactly when the operation succeeded.
    void VerifieMessage(bool reussi, const char* succes)
    {
        const std::string message = MessageFerme();
        ASSERT_FALSE(message.empty());
        if (reussi)
            EXPECT_EQ(message, succes);
        else
            EXPECT_NE(message, succes);
    }

    Script script;
    std::string bonne, bonnesSequences;
};
} // namespace

TEST_F(ResultatsBanque, EveryImportTellsItsOutcome)
{
    const std::string absent = Chemin("absente.emvx");
    const std::string endommagee = Endommage(bonne, "nul.emvx");
    const std::string sequencesEndommagees = Endommage(bonnesSequences, "nul.seqvd");
    struct
    {
        const char* voie;
        std::function<void()> action;
        std::string bon, nul;
    } const voies[] = {
        {"group menu", [&] { ChoisitDans337("Import Bank"); }, bonne, endommagee},
        {"browser's import button", [&] { Envoie(kIMPORT_BROWSER, kRelache); }, bonne, endommagee},
        {"pattern menu",
         [&]
         {
             const int n = plugin->RetourneNombreGroupe(kTypePattern, CGestionPreset::kNiveauSousGroupe, 0);
             Envoie(kMENU_PATTERN, static_cast<float>(n + 6));
         },
         bonnesSequences, sequencesEndommagees},
    };
    for (const auto& v : voies)
    {
        struct
        {
            const char* fichier;
            std::string chemin;
            int resultat;
        } const cas[] = {
            {"missing", absent, CGestionPreset::kEnteteInvalide},
            {"zero byte", v.nul, CGestionPreset::kEnteteInvalide},
            {"good", v.bon, CGestionPreset::kImporte},
        };
        for (const auto& c : cas)
        {
            SCOPED_TRACE(std::string(v.voie) + ", " + c.fichier);
            script.fichiers = {c.chemin};
            v.action();
            EXPECT_EQ(plugin->ResultatBanque(), c.resultat);
            VerifieMessage(c.resultat == CGestionPreset::kImporte, TeskVdEdit::kMessageImporte);
            Idle();
        }
    }
    // A cancelled selector imports nothing and says nothing.
    script.fichiers.clear();
    ChoisitDans337("Import Bank");
    EXPECT_EQ(MessageFerme(), "");
}

TEST_F(ResultatsBanque, EveryExportTellsItsOutcome)
{
    struct
    {
        const char* voie;
        std::function<void(const std::string&)> action;
    } const voies[] = {
        {"group menu's bank",
         [&](const std::string& chemin)
         {
             script.fichiers = {chemin};
             ChoisitDans337("Export Bank");
         }},
        {"preset menu's preset",
         [&](const std::string& chemin)
         {
             script.fichiers = {chemin};
             const int n = plugin->RetourneNombrePreset(
                 kTypePreset, CGestionPreset::kNiveauSousGroupe,
                 plugin->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauSousGroupe),
                 plugin->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe));
             Envoie(kMENU_PRESET, static_cast<float>(n + 3));
         }},
        {"browser's selection",
         [&](const std::string& chemin)
         {
             editeur->OpenViewPreset(kTypePreset);
             Selectionne({"Warm Pad", "Sub Bass"});
             std::string c = chemin, nom = "Selection";
             Vue()->ExportSelectedPreset(c.data(), nom.data());
         }},
    };
    const std::string dossierAbsent = Chemin("absent");
    struct
    {
        const char* destination;
        std::string chemin;
        int resultat;
    } const cas[] = {
        {"a /proc folder", "/proc/self/morvex.emvx", CGestionPreset::kExportEchoue},
        {"a missing folder", dossierAbsent + "/b.emvx", CGestionPreset::kExportEchoue},
        {"a writable folder", Chemin("sortie.emvx"), CGestionPreset::kExporte},
    };
    for (const auto& v : voies)
        for (const auto& c : cas)
        {
            SCOPED_TRACE(std::string(v.voie) + " to " + c.destination);
            std::filesystem::remove(c.chemin);
            v.action(c.chemin);
            EXPECT_EQ(plugin->ResultatBanque(), c.resultat);
            EXPECT_EQ(std::filesystem::exists(c.chemin), c.resultat == CGestionPreset::kExporte);
            VerifieMessage(c.resultat == CGestionPreset::kExporte, TeskVdEdit::kMessageExporte);
        }
}
