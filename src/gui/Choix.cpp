#include "gui/Choix.h"

#include "gui/EvenementsWidget.h"
#include "gui/VisibiliteWidget.h"

#include <cmath>
#include <cstring>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/cfont.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/platform/platform_x11.h>

using namespace VSTGUI;

namespace
{
constexpr float kAucuneEntree = -1.0f;
constexpr const char* kSeparateur = "-";
enum ModeSousMenu
{
    kModeEntree = 0,
    kModeSousEntree = 1,
    kModeSousSousEntree = 2,
};
constexpr long kLookNormal = 0;
// VSTGUI's drawn menu in the editor's theme (the small font): a row is the font's size plus this margin,
// inside an inset on each side.
constexpr CCoord kMargeLigneMenu = 8.0;
constexpr CCoord kRetraitMenu = 6.0;
constexpr const char* kTitreSuite = "More";
} // namespace

int32_t CChoix::StyleVstgui(long style)
{
    int32_t s = 0;
    if (style & kStyleCoche) s |= (style & kStyleBascule) ? kMultipleCheckStyle : kCheckStyle;
    if (style & kStyleSansTexte) s |= CParamDisplay::kNoTextStyle;
    if (style & kStyleSansDessin) s |= CParamDisplay::kNoDrawStyle;
    return s;
}

CChoix::CChoix(const CRect& taille, IControlListener* ecouteur, int tag, CBitmap* fond, CBitmap* fondEnfonce,
               CBitmap* bitmapLibre, long style, long entierLibre, CInterfaceEffetVst* interface)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond, fondEnfonce, StyleVstgui(style)),
      positionX(static_cast<int>(taille.left)), positionY(static_cast<int>(taille.top)),
      entierLibre(entierLibre), bitmap1(fond), bitmapLibre(bitmapLibre), bitmap0(fondEnfonce), tagGlobal(tag)
{
    zoneFrame = taille;
    value = kAucuneEntree;
    registerOptionMenuListener(this);
}

CChoix::CChoix(const CChoix& autre)
    : CWidgetVst(autre), OptionMenuListenerAdapter(autre), positionX(autre.positionX),
      positionY(autre.positionY), entierLibre(autre.entierLibre), bitmap1(autre.bitmap1),
      bitmapLibre(autre.bitmapLibre), bitmap0(autre.bitmap0), autreTexteActif(autre.autreTexteActif),
      modeSousMenu(autre.modeSousMenu), tagGlobal(autre.tagGlobal), tagMenu(autre.tagMenu),
      tagParent(autre.tagParent)
{
    std::memcpy(autreTexte, autre.autreTexte, sizeof autreTexte);
    registerOptionMenuListener(this);
}

CChoix::~CChoix() noexcept
{
    unregisterOptionMenuListener(this);
}

// 4.14 reports a pick in a sub-menu to the top menu: the menu that holds the entry takes it and tells its
// own listener, as a pick in it would. Escape, in the menu or in any of its sub-menus, reports no entry
// (a negative index): VSTGUI would then ignore the value and still report the previous one as a pick, so
// the result is refused here and the menu closes having done nothing.
bool CChoix::onOptionMenuSetPopupResult(COptionMenu* menu, COptionMenu* choisi, int32_t index)
{
    if (menu == this && index < 0) return true;
    if (menu == this && suite && choisi == suite)
    {
        const int32_t plat = premiereSuite + index;
        DeplieSuite();
        beginEdit();
        Selectionne(this, static_cast<float>(plat));
        valueChanged();
        invalid();
        endEdit();
        return true;
    }
    if (menu == this && suite && choisi == this && index == premiereSuite) return true; // "More" itself
    if (menu != this || !choisi || choisi == this) return false;
    choisi->beginEdit();
    if (auto* sous = dynamic_cast<CChoix*>(choisi))
        Selectionne(sous, static_cast<float>(index));
    else
        choisi->setValue(static_cast<float>(index));
    choisi->valueChanged();
    choisi->invalid();
    choisi->endEdit();
    return true;
}

// VSTGUI's drawn menu calls this at each pop-up of a menu of check marks, and would clear every mark but
// the current entry's: the editor's own marks (the factory presets' "Use Factory" beside the current
// bank) would never show. The current entry is marked for the time of the pop-up; the others keep theirs.
bool CChoix::checkEntryAlone(int32_t index)
{
    if (suite && index >= premiereSuite) return false; // folded: its entry is not on screen
    CMenuItem* e = getEntry(index);
    if (!e) return false;
    if (!e->isChecked())
    {
        e->setChecked(true);
        marqueProvisoire = index;
    }
    return true;
}

int CChoix::LignesMenu(const CFrame* frame)
{
    const CCoord ligne = std::ceil(kNormalFontSmall->getSize() + kMargeLigneMenu);
    return frame ? static_cast<int>((frame->getViewSize().getHeight() - 2 * kRetraitMenu) / ligne) : 0;
}

void CChoix::PlieSuite()
{
    // Only VSTGUI's drawn menu is cut at the frame; the tests' scripted menus pick by flat index.
    CFrame* f = getFrame();
    if (suite || !f || !dynamic_cast<X11::IX11Frame*>(f->getPlatformFrame())) return;
    CMenuItemList* entrees = getItems();
    const int lignes = LignesMenu(f);
    if (lignes < 2 || static_cast<int>(entrees->size()) <= lignes) return;
    for (const auto& e : *entrees)
        if (e->getSubmenu()) return; // a menu with sub-menus of its own is left as it is
    premiereSuite = lignes - 1;
    suite = makeOwned<COptionMenu>();
    suite->getItems()->assign(entrees->begin() + premiereSuite, entrees->end());
    entrees->erase(entrees->begin() + premiereSuite, entrees->end());
    addEntry(suite, kTitreSuite);
}

void CChoix::DeplieSuite()
{
    if (!suite) return;
    CMenuItemList* entrees = getItems();
    entrees->erase(entrees->begin() + premiereSuite, entrees->end());
    entrees->insert(entrees->end(), suite->getItems()->begin(), suite->getItems()->end());
    suite->getItems()->clear();
    suite = nullptr;
    premiereSuite = -1;
}

void CChoix::onOptionMenuPrePopup(COptionMenu* menu)
{
    if (menu == this) PlieSuite();
}

void CChoix::onOptionMenuPostPopup(COptionMenu* menu)
{
    if (menu != this) return;
    DeplieSuite();
    if (CMenuItem* e = getEntry(marqueProvisoire)) e->setChecked(false);
    marqueProvisoire = -1;
}

CMenuItem* CChoix::AjoutMenu(const char* titre, int actif)
{
    auto* entree = new CMenuItem(titre ? titre : "");
    entree->setEnabled(actif != 0);
    if (titre && std::strcmp(titre, kSeparateur) == 0) entree->setIsSeparator(true);
    return addEntry(entree, -1);
}

CMenuItem* CChoix::AjoutSousMenu(CChoix* sousMenu, const char* titre)
{
    return addEntry(sousMenu, titre ? titre : "");
}

void CChoix::setEntry(int index, const char* titre, int actif)
{
    if (CMenuItem* e = getEntry(index))
    {
        e->setEnabled(actif != 0);
        e->setTitle(titre ? titre : "");
    }
}

void CChoix::setEnable(int index, int actif)
{
    if (CMenuItem* e = getEntry(index)) e->setEnabled(actif != 0);
}

void CChoix::SetOtherString(int drapeau, const char* texte)
{
    const char* t = texte ? texte : "";
    if (strnlen(t, kTailleAutreTexte) < static_cast<std::size_t>(kTailleAutreTexte))
    {
        autreTexteActif = drapeau;
        std::memcpy(autreTexte, t, std::strlen(t) + 1);
    }
    else
        autreTexteActif = 0;
}

bool CChoix::Selectionne(COptionMenu* menu, float v)
{
    if (!std::isfinite(v)) return false;
    const double i = std::trunc(static_cast<double>(v));
    if (i < 0 || i >= menu->getNbEntries()) return false;
    const auto index = static_cast<int32_t>(i);
    menu->COptionMenu::setValue(static_cast<float>(index));
    menu->setCurrent(index, true);
    return true;
}

COptionMenu* CChoix::SousMenuCourant() const
{
    CMenuItem* e = getEntry(getCurrentIndex(true));
    return e ? e->getSubmenu() : nullptr;
}

void CChoix::MiseAJourComposant(int, float v)
{
    if (!std::isfinite(v)) return;
    Selectionne(this, v);
    value = v;
    looseFocus();
    invalid();
}

void CChoix::MiseAJourMenuSousMenu(int, float entree, float sousEntree)
{
    if (!std::isfinite(entree)) return;
    UncheckAll();
    Selectionne(this, entree);
    value = entree;
    if (COptionMenu* sous = SousMenuCourant()) Selectionne(sous, sousEntree);
    looseFocus();
    invalid();
}

void CChoix::MiseAJourMenuSousMenu2(int, float entree, float sousEntree, float sousSousEntree)
{
    if (!std::isfinite(entree)) return;
    Selectionne(this, entree);
    value = entree;
    if (COptionMenu* sous = SousMenuCourant())
        if (Selectionne(sous, sousEntree))
            if (CMenuItem* e = sous->getEntry(sous->getCurrentIndex(false)))
                if (COptionMenu* sousSous = e->getSubmenu()) Selectionne(sousSous, sousSousEntree);
    looseFocus();
    invalid();
}

void CChoix::UncheckAll()
{
    for (int32_t i = 0; i < getNbEntries(); ++i)
    {
        checkEntry(i, false);
        if (COptionMenu* sous = getSubMenu(i))
            for (int32_t j = 0; j < sous->getNbEntries(); ++j)
                sous->checkEntry(j, false);
    }
}

void CChoix::MiseAJourEnableMenu(float entree, int actif)
{
    if (!std::isfinite(entree)) return;
    const double i = std::trunc(static_cast<double>(entree));
    if (i >= 0 && i < getNbEntries())
        if (CMenuItem* e = getEntry(static_cast<int32_t>(i)))
        {
            e->setEnabled(actif != 0);
            if (COptionMenu* sous = e->getSubmenu())
                for (int32_t j = 0; j < sous->getNbEntries(); ++j)
                    sous->getEntry(j)->setEnabled(actif != 0);
        }
    looseFocus();
    invalid();
}

void CChoix::ChangementTypeComposant(int, long type)
{
    CBitmap* b = type != kLookNormal ? bitmap1 : bitmap0;
    if (b) setBackground(b);
    setDirty(true);
    invalid(); // a look change shows at once
}

char* CChoix::GetItemName(int index)
{
    CMenuItem* e = index >= 0 ? getEntry(index) : nullptr;
    return e ? const_cast<char*>(e->getTitle().data()) : nullptr;
}

float CChoix::getValueMenu() const
{
    if (modeSousMenu == kModeEntree || !SousMenuCourant()) return value;
    return static_cast<float>(getCurrentIndex(true));
}

float CChoix::getValueSousMenu() const
{
    if (modeSousMenu == kModeEntree) return value;
    COptionMenu* sous = SousMenuCourant();
    return sous ? sous->getValue() : value;
}

void CChoix::setNewPosition(int x, int y)
{
    const int dx = x - positionX;
    const int dy = y - positionY;
    positionX = x;
    positionY = y;
    zoneFrame.offset(dx, dy);
    VisibiliteWidget::Deplace(this, dx, dy);
}

void CChoix::drawPlatformText(CDrawContext* contexte, const UTF8String& texte)
{
    CRect zone(getViewSize());
    contexte->setFont(getFont());
    const CCoord libre = zone.getWidth() - 2 * (kZoneFleche + getTextInset().x);
    if (contexte->getStringWidth(texte.getPlatformString()) > libre) zone.right -= kZoneFleche;
    CWidgetVst::drawPlatformText(contexte, texte, zone);
}

void CChoix::DessineTitre(CDrawContext* contexte, CMenuItem* entree)
{
    drawBack(contexte, nullptr);
    if (entree) drawPlatformText(contexte, entree->getTitle());
}

void CChoix::draw(CDrawContext* contexte)
{
    if (getStyle() & kNoDrawStyle)
        ;
    else if (autreTexteActif)
    {
        if (CBitmap* fond = getDrawBackground()) fond->draw(contexte, getViewSize(), getBackOffset(), 1.0f);
        drawPlatformText(contexte, UTF8String(autreTexte));
    }
    else if (modeSousMenu == kModeEntree || !SousMenuCourant())
    {
        if (modeSousMenu >= kModeEntree && modeSousMenu <= kModeSousSousEntree) COptionMenu::draw(contexte);
    }
    else if (modeSousMenu == kModeSousEntree)
        DessineTitre(contexte, SousMenuCourant()->getCurrent());
    else if (modeSousMenu == kModeSousSousEntree)
    {
        COptionMenu* sous = SousMenuCourant();
        CMenuItem* e = sous->getEntry(sous->getCurrentIndex(false));
        COptionMenu* sousSous = e ? e->getSubmenu() : nullptr;
        DessineTitre(contexte, sousSous ? sousSous->getCurrent() : sous->getCurrent());
    }
    setDirty(false);
}
