// The text validators (names, MIDI controller numbers, arpeggio sequences with their normalised form),
// "take the text" with its 255-byte bound, and the captions a typed tag value gives a browser menu.
#include "FixtureEditeur.h"
#include "gui/Choix.h"

#include <string>
#include <vstgui/lib/controls/ctextedit.h>
#include <vstgui/lib/controls/ctextlabel.h>

using namespace VSTGUI;

namespace
{
constexpr int kMaxNom = 64;
constexpr int kMaxArp = 32;

std::string Valeurs(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::to_string(i % 13) + (i + 1 < n ? "," : "");
    return s;
}

std::string Symboles(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "0123456789abc"[i % 13];
    return s;
}
} // namespace

TEST(Validation, NamesAreLettersDigitsAndAFewSigns)
{
    struct
    {
        std::string texte;
        bool accepte;
    } const cas[] = {
        {"Bass (Mono) 2", true},
        {"A&B/C_D+E-F", true},
        {"Bass.2", false},
        {"Rock'n'Roll", false},
        {"", false},
        {std::string(63, 'x'), true},
        {std::string(64, 'x'), false},
        {"caf\xc3\xa9", false}, // non-ASCII bytes
        {"tab\there", false},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.texte.substr(0, 16));
        EXPECT_EQ(TeskVdEdit::checkName(c.texte.c_str(), kMaxNom), c.accepte);
    }
    EXPECT_FALSE(TeskVdEdit::checkName(nullptr, kMaxNom));
}

TEST(Validation, MidiNumbersAreNoneOrDigitsAndMinusSigns)
{
    struct
    {
        std::string texte;
        bool accepte;
    } const cas[] = {
        {"None", true},
        {"64", true},
        {"-1", true},
        {"1-2", true},
        {"none", false},
        {"", false},
        {"6 4", false},
        {"-", false},
        {"--", false},
        {"5abc", false},
        {"+5", false},
        {"\xb5", false},
        {std::string(63, '1'), true},
        {std::string(64, '1'), false},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.texte.substr(0, 16));
        EXPECT_EQ(TeskVdEdit::checkNumMIDI(c.texte.c_str(), kMaxNom), c.accepte);
    }
    EXPECT_FALSE(TeskVdEdit::checkNumMIDI(nullptr, kMaxNom));
}

TEST(Validation, ArpeggioSequencesAreNormalisedToOneSymbolPerValue)
{
    struct
    {
        std::string texte;
        bool accepte;
        std::string sortie; // after a refusal: the symbols written before the fault
    } const cas[] = {
        {"0,5,12", true, "05c"},
        {"1 - 10", true, "1a"},
        {"3,4,", true, "34"},
        {"11 12", true, "bc"},
        {"13", false, ""},
        {"100", false, ""},
        {"a", false, ""},
        {"", false, ""},
        {"0,5,13", false, "05"},
        {"4;5", false, ""},
        {Valeurs(kMaxArp), true, Symboles(kMaxArp)},
        {Valeurs(kMaxArp + 1), false, Symboles(kMaxArp)},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.texte.substr(0, 16));
        char sortie[kMaxArp + 1];
        std::memset(sortie, 'z', sizeof sortie);
        EXPECT_EQ(TeskVdEdit::checkSequenceARP(c.texte.c_str(), sortie, kMaxArp), c.accepte);
        EXPECT_EQ(std::string(sortie), c.sortie);
    }
}

namespace
{
class CPluginChamps : public CTeskVdEnregistreur
{
public:
    void ChangeNomBanque(int type, char* t) override { appels.emplace_back(type, "banque", t); }
    void ChangeNomAuteur(int type, char* t) override { appels.emplace_back(type, "auteur", t); }
    void ChangeNomProjet(int type, char* t) override { appels.emplace_back(type, "projet", t); }
    void ChangeNomFeeling(int type, char* t) override { appels.emplace_back(type, "feeling", t); }
    void ChangeNomGenre(int type, char* t) override { appels.emplace_back(type, "genre", t); }
    void ChangeNomType(int type, char* t) override { appels.emplace_back(type, "type", t); }
    int RetourneNbrListeChamp(int, int code) override { return code + 1; }
    std::vector<std::tuple<int, std::string, std::string>> appels;
};

class Captions : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        champs = RemplacePlugin<CPluginChamps>();
        ASSERT_TRUE(Ouvre());
        menu = new CChoix(CRect(0, 0, 100, 20), nullptr, 1, nullptr, nullptr, nullptr, 0, 0, nullptr);
        for (const char* e : {"a", "b", "c", "d", "e", "f", "g", "h", "new"})
            menu->AjoutMenu(e, 1);
    }
    void TearDown() override
    {
        menu->forget();
        FixtureEditeur::TearDown();
    }
    bool Prend(const std::string& texte)
    {
        auto* edit = new CTextEdit(CRect(0, 0, 10, 10), editeur, 363, texte.c_str());
        const bool pris = editeur->PrendTexte(edit);
        edit->forget();
        return pris;
    }
    std::string Titre(int i) { return menu->getEntry(i)->getTitle().data(); }

    CPluginChamps* champs = nullptr;
    CChoix* menu = nullptr;
};
} // namespace

TEST_F(Captions, TypedTagValueGoesToThePluginAndIsShownAfterTheKnownValues)
{
    struct
    {
        int champ;
        const char* appel; // null: the plug-in hears nothing
    } const cas[] = {
        {0, "banque"}, {1, "auteur"}, {2, "projet"}, {3, nullptr}, {4, "feeling"}, {5, "genre"}, {6, "type"},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.champ);
        champs->appels.clear();
        char texte[] = "Deep House";
        editeur->ModifMenuInfo(menu, c.champ, texte);
        if (c.appel)
            EXPECT_EQ(champs->appels,
                      (std::vector<std::tuple<int, std::string, std::string>>{{1, c.appel, "Deep House"}}));
        else
            EXPECT_TRUE(champs->appels.empty());
        // the position the plug-in gives after the change (here the field code + 1)
        EXPECT_EQ(Titre(c.champ + 1), "Deep House");
        EXPECT_EQ(menu->getCurrentIndex(), c.champ + 1);
    }
    // a text no stored tag can hold reaches neither the plug-in nor the menu
    champs->appels.clear();
    char refuse[] = "a\nb";
    editeur->ModifMenuInfo(menu, 0, refuse);
    EXPECT_TRUE(champs->appels.empty());
    EXPECT_EQ(Titre(1), "Deep House");
}

TEST_F(Captions, NewFieldValueTakesTheLastEntryFromTheNameBuffer)
{
    const std::string long255(255, 'n');
    ASSERT_TRUE(Prend(long255));
    editeur->ModifMenuMultiple(menu);
    EXPECT_EQ(Titre(8), long255);
    EXPECT_EQ(menu->getCurrentIndex(), 8);
    // a text over 255 bytes is refused and leaves the buffer as it was
    EXPECT_FALSE(Prend(std::string(256, 'm')));
    menu->setCurrent(0);
    editeur->ModifMenuMultiple(menu);
    EXPECT_EQ(Titre(8), long255);
    EXPECT_EQ(menu->getCurrentIndex(), 8);
    // only a text field gives a text
    auto* etiquette = new CTextLabel(CRect(0, 0, 10, 10), "x");
    EXPECT_FALSE(editeur->PrendTexte(etiquette));
    EXPECT_FALSE(editeur->PrendTexte(nullptr));
    etiquette->forget();
}
