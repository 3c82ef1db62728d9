// The browser's painting: background, filter buttons, the seven columns with headers, arrows and the
// preset column's scroll bar, the marks beside each preset, the right-click menu and the two confirmation
// boxes; the rename field goes on screen here. Everything comes from the view's tables; nothing is
// allocated while drawing.
#include "presets/vue/ViewPreset.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/cfont.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
constexpr double kTaillePolice = 13.0;
constexpr int kHauteurEntete = 15;
constexpr int kEcartFleche = 5;
constexpr int kHautFleche = 2;
constexpr int kTailleLigneBoite = 1024;
constexpr int kTypeAvecJeu = 3;
constexpr float kArrondi = 0.5f;
} // namespace

void CViewPreset::DessineImage(CDrawContext* contexte, int slot, const CRect& rect, int frame)
{
    const stImage& im = images[static_cast<std::size_t>(slot)];
    if (!im.bitmap || im.hauteur <= 0) return;
    im.bitmap->draw(contexte, Vue(rect), CPoint(0, std::clamp(frame, 0, im.frames - 1) * im.hauteur));
}

void CViewPreset::DrawStringCross(CDrawContext* contexte, const char* texte, CRect rect)
{
    contexte->drawString(texte, Vue(rect), kCenterText, true);
}

void CViewPreset::draw(CDrawContext* contexte)
{
    CBitmap* fond = getDrawBackground();
    if (!tablesValides) return;
    enDessin = 1;
    if (!fond)
    {
        enDessin = 0;
        return;
    }
    if (police) contexte->setFont(police, kTaillePolice, police->getStyle());
    fond->draw(contexte, Vue(CRect(0, 0, largeurVue, hauteurVue)));
    DessineImage(contexte, kSlotBoutonUsine, rectFiltres[2], filtres[2] ? 1 : 0);
    DessineImage(contexte, kSlotFavori, rectFiltres[0], filtres[0] ? 0 : 1);
    DessineImage(contexte, kSlotNonAime, rectFiltres[1], filtres[1] ? 0 : 1);
    for (int c = 0; c < kNbrColonnes; ++c)
        drawColonne(contexte, c);
    if (menuOuvert)
    {
        contexte->setFillColor(couleurs[kFondMenu]);
        contexte->setFontColor(couleurs[kTexteMenu]);
        auto element = [&](const CRect& r, const char* mot)
        {
            contexte->drawRect(Vue(r), kDrawFilledAndStroked);
            DrawStringCross(contexte, mot, r);
        };
        if (!exportSeul)
        {
            element(rectDelete, "Delete");
            element(rectRename, "Rename");
        }
        element(rectExport, "Export Selected");
    }
    if (renommeEnAttente && champRenomme)
    {
        const int x = GaucheColonne(colonneAttente) + decalageEditX;
        const int largeur = colonneAttente == kColonnePresets ? g.largeurPreset : g.largeurColonne;
        const int y = g.y0 + ligneAttente * g.hauteurLigne + decalageEditY;
        rectEdit = CRect(x, y, x + largeur, y + g.hauteurLigne);
        champRenomme->setViewSize(rectEdit);
        champRenomme->setMouseableArea(rectEdit);
        champRenomme->setText(ancienTexte);
        if (CFrame* frame = getFrame(); frame && !champRenomme->getParentView())
        {
            champRenomme->remember(); // the frame's reference; ours stays
            frame->addView(champRenomme);
            champRenomme->takeFocus();
        }
        renommeEnAttente = 0;
        renommeOuvert = 1;
    }
    if (confirmationEfface)
    {
        char ligne[kTailleLigneBoite];
        std::snprintf(ligne, sizeof ligne, "Are you sure you want to Delete: %s ?", ancienTexte);
        DessineBoite(contexte, ligne, "All the users presets tagged by this field will be deleted !");
    }
    if (confirmationExport)
        DessineBoite(contexte, "Are you sure you want to export the selected items ?",
                     "All the presets tagged by the selected field will be exported !");
    enDessin = 0;
    setDirty(false);
}

void CViewPreset::DessineBoite(CDrawContext* contexte, const char* ligne1, const char* ligne2)
{
    contexte->setFillColor(couleurs[kFondInfo]);
    contexte->setFontColor(couleurs[kTexteInfo]);
    contexte->drawRect(Vue(rectBoite), kDrawFilledAndStroked);
    DrawStringCross(contexte, ligne1, rectLigne1);
    DrawStringCross(contexte, ligne2, rectLigne2);
    contexte->setFillColor(couleurs[kFondMenu]);
    contexte->setFontColor(couleurs[kTexteMenu]);
    contexte->drawRect(Vue(rectOui), kDrawFilledAndStroked);
    contexte->drawRect(Vue(rectNon), kDrawFilledAndStroked);
    DrawStringCross(contexte, "Yes", rectOui);
    DrawStringCross(contexte, "No", rectNon);
}

void CViewPreset::drawColonne(CDrawContext* contexte, int colonne)
{
    if (!tablesValides) return;
    const int gauche = GaucheColonne(colonne);
    const int droite = DroiteColonne(colonne);
    const auto c = static_cast<std::size_t>(colonne);
    if (colonne == kColonnePresets) barreAffichee = 0;
    const int n = nombre[c];
    const int v = lignesVisibles;
    const int h = g.hauteurLigne;
    const int montrees = std::min(n, v);
    const int s = defilement[c];
    if (n >= v && v > 0)
    {
        if (colonne == kColonnePresets)
        {
            const int x1 = droite + 1;
            const int x2 = x1 + g.largeurBarre;
            contexte->drawRect(Vue(CRect(x1, g.y0, x2, g.y0 + montrees * h)), kDrawStroked);
            barreAffichee = 1;
            int haut, hauteur;
            if (n - v < v)
            {
                haut = s * h;
                hauteur = (2 * v - n) * h;
            }
            else
            {
                haut = static_cast<int>(static_cast<float>(s) / static_cast<float>(n) *
                                            static_cast<float>(v) * static_cast<float>(h) +
                                        kArrondi);
                haut = std::min(haut, (v - 1) * h);
                hauteur = h;
            }
            if (haut + hauteur > v * h) hauteur = v * h - haut;
            rectCurseur = CRect(x1, g.y0 + haut, x2, g.y0 + haut + hauteur);
            contexte->drawRect(Vue(rectCurseur), kDrawFilledAndStroked);
        }
        const int cx = (gauche + droite) / 2;
        const int hautFleche = g.y0 + montrees * h + kHautFleche;
        const stImage& fl = images[kSlotFlecheHaut];
        if (s > 0)
            DessineImage(
                contexte, kSlotFlecheHaut,
                CRect(cx + kEcartFleche, hautFleche, cx + kEcartFleche + fl.largeur, hautFleche + fl.hauteur),
                flecheHaut[c] ? 1 : 0);
        if (s < n - v)
            DessineImage(
                contexte, kSlotFlecheBas,
                CRect(cx - kEcartFleche - fl.largeur, hautFleche, cx - kEcartFleche, hautFleche + fl.hauteur),
                flecheBas[c] ? 1 : 0);
    }
    contexte->setFontColor(couleurs[kTexteEntete]);
    DrawStringCross(contexte, entetes[c].data(), CRect(gauche, g.y0 - kHauteurEntete, droite, g.y0));
    for (int r = 0; r < montrees; ++r)
    {
        if (colonne == kColonnePresets)
        {
            const int index = r + s;
            if (index >= n) break;
            drawItem(contexte, index, r, coches.data(), usine.data(), nullptr, favoris.data(), noms.data(),
                     gauche, droite, 1);
        }
        else
        {
            const stColonne& col = colonnes[c];
            const int index = r == 0 ? 0 : r + s;
            if (index >= n || col.selectionnes.empty()) break;
            drawItem(contexte, index, r, col.selectionnes.data(), col.actives.data(), col.courants.data(),
                     nullptr, col.textes.data(), gauche, droite, 0);
        }
    }
}

void CViewPreset::drawItem(CDrawContext* contexte, int index, int ligne, const int* selectionnes,
                           const int* actives, const int* courants, const int* marques, const char* textes,
                           int gauche, int droite, int colonnePresets)
{
    const int haut = g.y0 + ligne * g.hauteurLigne;
    const CRect cellule(gauche, haut, droite, haut + g.hauteurLigne);
    int sel = selectionnes ? selectionnes[index] : 0;
    if (courantSeul) sel = 0;
    int cur = 0;
    if (!colonnePresets)
        cur = courants ? courants[index] : 0;
    else
    {
        const stImage& fav = images[kSlotFavori];
        const stImage& non = images[kSlotNonAime];
        const stImage& usi = images[kSlotUsine];
        const int bas = static_cast<int>(cellule.bottom) - 1;
        xFavori[0] = droite + g.largeurBarre;
        xFavori[1] = xFavori[0] + fav.largeur;
        xNonAime[0] = xFavori[1];
        xNonAime[1] = xNonAime[0] + non.largeur;
        const int xUsine = xNonAime[1];
        if (actives && actives[index])
            DessineImage(contexte, kSlotUsine, CRect(xUsine, bas - usi.hauteur, xUsine + usi.largeur, bas),
                         0);
        if (typeAffiche == kTypeAvecJeu)
        {
            const stImage& jeu = images[kSlotJeu];
            xJeu[0] = xUsine + usi.largeur + 1;
            xJeu[1] = xJeu[0] + jeu.largeur;
            DessineImage(contexte, kSlotJeu, CRect(xJeu[0], bas - jeu.hauteur, xJeu[1], bas),
                         Lit(jeuPresse, index) ? 1 : 0);
        }
        if (marques)
        {
            DessineImage(contexte, kSlotFavori, CRect(xFavori[0], bas - fav.hauteur, xFavori[1], bas),
                         marques[index] >= 1 ? 0 : 1);
            DessineImage(contexte, kSlotNonAime, CRect(xNonAime[0], bas - non.hauteur, xNonAime[1], bas),
                         marques[index] < 0 ? 0 : 1);
        }
        cur = index == ligneCourante ? 1 : 0;
    }
    const CRect vue = Vue(cellule);
    if (sel == 0)
    {
        int en = colonnePresets ? 1 : (actives ? actives[index] : 0);
        if (courantSeul) en = 0;
        contexte->setFrameColor(couleurs[kContour]);
        if (en == 0)
        {
            if (cur == 0)
            {
                contexte->setFillColor(couleurs[kFondDisable]);
                contexte->setFontColor(couleurs[kTexteDisable]);
            }
            else
            {
                contexte->setFontColor(couleurs[kTexteCourantDisable]);
                contexte->setFillColor(couleurs[kFondCourant]);
                contexte->drawRect(vue, kDrawFilled);
            }
        }
        else
        {
            contexte->setFontColor(couleurs[kTexteUnselect]);
            contexte->setFillColor(couleurs[cur ? kFondCourant : kFondUnselect]);
            if (cur) contexte->drawRect(vue, kDrawFilled);
        }
        contexte->drawRect(vue, kDrawFilledAndStroked);
    }
    else
    {
        contexte->setFrameColor(couleurs[kContourSelect]);
        if (cur == 0)
        {
            contexte->setFontColor(couleurs[kTexteSelect]);
            contexte->setFillColor(couleurs[kFondSelect]);
            contexte->drawRect(vue, kDrawStroked);
        }
        else
        {
            contexte->setFontColor(couleurs[kTexteCourantSelect]);
            contexte->setFillColor(couleurs[kFondCourantSelect]);
        }
        contexte->drawRect(vue, kDrawFilledAndStroked);
    }
    if (textes)
    {
        constexpr int kLimiteTag = 15;
        constexpr int kLimitePreset = 30;
        char texte[kTailleTexte];
        std::memcpy(texte, textes + static_cast<std::ptrdiff_t>(index) * kTailleTexte, kTailleTexte);
        texte[(colonnePresets ? kLimitePreset : kLimiteTag) - 1] = 0;
        DrawStringCross(contexte, texte, cellule);
    }
}
