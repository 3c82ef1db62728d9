// The captions as the artwork generator drew them (its report of measured boxes) against the captions
// table and the editor as it opens: every text is drawn, inside its box and its picture; the words on a
// panel's background stand clear of every control of that panel; every control that shows no text of its
// own has a word on its picture or beside it; no picture that serves several controls carries a word.
#include "FixtureEditeur.h"
#include "gui/GestionBitMap.h"
#include "gui/ManifesteArtwork.h"
#include "state/IndexParametres.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <vstgui/lib/controls/coptionmenu.h>

using namespace VSTGUI;

namespace
{
constexpr int kFondPlayer = 40000;

struct stLegende
{
    int bitmap;
    CRect boite;
    std::string texte;
};

// The text rows of the captions table, as the generator reads them.
std::vector<stLegende> LitTable()
{
    std::vector<stLegende> v;
    std::ifstream f(MORVEX_LEGENDES);
    std::string ligne;
    while (std::getline(f, ligne))
    {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream c(ligne);
        int bitmap = 0, x = 0, y = 0, l = 0, h = 0;
        std::string genre, style, alignement, texte;
        c >> bitmap >> genre >> x >> y >> l >> h >> style >> alignement >> std::ws;
        std::getline(c, texte);
        if (genre == "text") v.push_back({bitmap, CRect(x, y, x + l, y + h), texte});
    }
    return v;
}

struct stMesuree
{
    int bitmap;
    CRect boite, dessinee;
    std::string texte;
};

std::vector<stMesuree> LitRapport()
{
    std::vector<stMesuree> v;
    std::ifstream f(MORVEX_LEGENDES_MESUREES);
    std::string ligne;
    while (std::getline(f, ligne))
    {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream c(ligne);
        int b = 0, x = 0, y = 0, l = 0, h = 0, mx = 0, my = 0, ml = 0, mh = 0;
        std::string texte;
        c >> b >> x >> y >> l >> h >> mx >> my >> ml >> mh;
        c.get();
        std::getline(c, texte);
        v.push_back({b, CRect(x, y, x + l, y + h), CRect(mx, my, mx + ml, my + mh), texte});
    }
    return v;
}

bool Chevauche(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The gap between two rectangles along the axis where they lie apart (0 when they touch or overlap).
double Ecart(const CRect& a, const CRect& b)
{
    const double dx = std::max({0.0, b.left - a.right, a.left - b.right});
    const double dy = std::max({0.0, b.top - a.bottom, a.top - b.bottom});
    return std::max(dx, dy);
}

// The controls of a container with a rectangle, in the container's coordinates.
std::vector<CControl*> Controles(CViewContainer* conteneur)
{
    std::vector<CControl*> v;
    for (uint32_t i = 0; i < conteneur->getNbViews(); ++i)
        if (auto* c = dynamic_cast<CControl*>(conteneur->getView(i)); c && !c->getViewSize().isEmpty())
            v.push_back(c);
    return v;
}

// A menu that draws its current entry on its face names itself.
bool MontreSonTexte(CControl* c)
{
    auto* menu = dynamic_cast<COptionMenu*>(c);
    return menu && (menu->getStyle() & CParamDisplay::kNoTextStyle) == 0;
}

class Legendes : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        ASSERT_TRUE(Ouvre());
        table = LitTable();
        rapport = LitRapport();
        // The panels with their background: the player panel (the frame), the help, about and
        // delete-bank panels and the MIDI settings panel.
        panneaux = {{kFondPlayer, frame},
                    {8016, editeur->Dialogue(E::kDialogueHelp)},
                    {8017, editeur->Dialogue(E::kDialogueAbout)},
                    {8006, editeur->Dialogue(E::kDialogueDeleteBank)},
                    {8000, editeur->PanneauMidi()}};
        for (const auto& [fond, conteneur] : panneaux)
            ASSERT_NE(conteneur, nullptr) << fond;
    }
    // The id of a control's picture among those the captions table names, or 0.
    int IdImage(CControl* c) const
    {
        for (const stLegende& l : table)
            if (c->getDrawBackground() == CGestionBitMap::getBitmap(l.bitmap, 0, 0)) return l.bitmap;
        return 0;
    }
    std::vector<CRect> Boites(int bitmap) const
    {
        std::vector<CRect> v;
        for (const stMesuree& m : rapport)
            if (m.bitmap == bitmap) v.push_back(m.dessinee);
        return v;
    }

    using E = TeskVdEdit;
    std::vector<stLegende> table;
    std::vector<stMesuree> rapport;
    std::vector<std::pair<int, CViewContainer*>> panneaux;
};
} // namespace

TEST_F(Legendes, EveryTextIsDrawnInsideItsBoxAndItsPicture)
{
    ASSERT_FALSE(table.empty());
    ASSERT_EQ(rapport.size(), table.size());
    for (const stLegende& l : table)
    {
        SCOPED_TRACE(std::to_string(l.bitmap) + " \"" + l.texte + "\"");
        const stMesuree* trouvee = nullptr;
        for (const stMesuree& m : rapport)
            if (m.bitmap == l.bitmap && m.boite == l.boite && m.texte == l.texte) trouvee = &m;
        ASSERT_NE(trouvee, nullptr) << "not drawn";
        const stMesuree& m = *trouvee;
        EXPECT_FALSE(m.dessinee.isEmpty());
        EXPECT_LE(m.dessinee.getWidth(), l.boite.getWidth());
        EXPECT_LE(m.dessinee.getHeight(), l.boite.getHeight());
        EXPECT_GE(m.dessinee.left, l.boite.left);
        EXPECT_LE(m.dessinee.right, l.boite.right);
        const CManifesteArtwork::Entree* image = CManifesteArtwork::Cherche(l.bitmap);
        ASSERT_NE(image, nullptr);
        const CRect cadre(0, 0, image->largeur, image->hauteur / image->frames);
        EXPECT_TRUE(cadre.rectInside(m.dessinee)) << m.dessinee.left << "," << m.dessinee.top;
    }
}

TEST_F(Legendes, WordsOnAPanelStandClearOfItsControls)
{
    for (const auto& [fond, conteneur] : panneaux)
    {
        const std::vector<CRect> boites = Boites(fond);
        EXPECT_FALSE(boites.empty()) << fond;
        for (CControl* c : Controles(conteneur))
            for (const CRect& b : boites)
                EXPECT_FALSE(Chevauche(b, c->getViewSize()))
                    << "panel " << fond << ": a caption at " << b.left << "," << b.top << " covers control "
                    << c->getTag() << " at " << c->getViewSize().left << "," << c->getViewSize().top;
    }
}

// A section's outline is a line drawn around its controls and words: a word that overlaps a section lies
// inside it, clear of the line, as the section's title does.
TEST_F(Legendes, WordsInASectionStandClearOfItsOutline)
{
    constexpr double kMarge = 2.0; // the titles' own clearance from the top line
    std::vector<stLegende> cadres;
    std::ifstream f(MORVEX_LEGENDES);
    std::string ligne;
    while (std::getline(f, ligne))
    {
        std::istringstream c(ligne);
        int bitmap = 0, x = 0, y = 0, l = 0, h = 0;
        std::string genre;
        if (ligne.empty() || ligne[0] == '#' || !(c >> bitmap >> genre >> x >> y >> l >> h) ||
            genre != "frame")
            continue;
        cadres.push_back({bitmap, CRect(x, y, x + l, y + h), {}});
    }
    ASSERT_FALSE(cadres.empty());
    for (const stLegende& cadre : cadres)
    {
        CRect interieur = cadre.boite;
        interieur.inset(kMarge, kMarge);
        for (const stMesuree& m : rapport)
        {
            if (m.bitmap != cadre.bitmap || !Chevauche(m.dessinee, cadre.boite)) continue;
            EXPECT_TRUE(interieur.rectInside(m.dessinee))
                << "\"" << m.texte << "\" drawn at " << m.dessinee.left << ".." << m.dessinee.right << " x "
                << m.dessinee.top << ".." << m.dessinee.bottom << " crosses the outline at "
                << cadre.boite.left << ".." << cadre.boite.right << " x " << cadre.boite.top << ".."
                << cadre.boite.bottom;
        }
    }
}

// A control names itself (a menu showing its entry), carries its word on its own picture, or has a word
// of its panel's background beside it: at most a few pixels from it and no nearer to any other control.
// A macro knob is named by its assignment menu beside it; the keyboard's keys need none.
TEST_F(Legendes, EveryControlHasItsWord)
{
    constexpr double kPres = 14.0;
    for (const auto& [fond, conteneur] : panneaux)
    {
        const std::vector<CControl*> controles = Controles(conteneur);
        const std::vector<CRect> mots = Boites(fond);
        for (CControl* c : controles)
        {
            if (c->getTag() == kCLAVIER || MontreSonTexte(c) || IdImage(c) != 0) continue;
            bool nomme = false;
            if (c->getTag() >= kKNOB_PLAYER1 && c->getTag() <= kKNOB_PLAYER8)
                for (CControl* menu : controles)
                    nomme = nomme || (menu->getTag() == kMEMU_PLAYER1 + c->getTag() - kKNOB_PLAYER1 &&
                                      Ecart(menu->getViewSize(), c->getViewSize()) <= kPres);
            for (const CRect& m : mots)
            {
                const double ecart = Ecart(m, c->getViewSize());
                bool plusPres = ecart <= kPres;
                for (CControl* autre : controles)
                    if (autre != c && Ecart(m, autre->getViewSize()) < ecart) plusPres = false;
                nomme = nomme || plusPres;
            }
            EXPECT_TRUE(nomme) << "panel " << fond << ": control " << c->getTag()
                               << " has no word of its own";
        }
    }
}

// One picture for controls of different tags (the confirm and close buttons, the MIDI panel's four
// buttons, every two-position switch) would name them all with one word.
TEST_F(Legendes, NoPictureThatServesSeveralControlsCarriesAWord)
{
    std::map<int, std::set<int>> tagsParImage;
    for (const auto& [fond, conteneur] : panneaux)
        for (CControl* c : Controles(conteneur))
            if (const int id = IdImage(c); id != 0) tagsParImage[id].insert(static_cast<int>(c->getTag()));
    EXPECT_FALSE(tagsParImage.empty());
    for (const auto& [id, tags] : tagsParImage)
        EXPECT_EQ(tags.size(), 1u) << "picture " << id << " carries a word and serves " << tags.size()
                                   << " controls";
}
