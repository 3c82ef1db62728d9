// The browser's mouse and keys: hit tests, selection of values and presets (click, Shift, Control,
// double-click), loading, arrows, the scroll bar's thumb, the wheel, the marks, the filter buttons, the
// right-click menu with its confirmations, and Up, Down, Return and Escape.
#include "presets/vue/ViewPreset.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "presets/ViewPresetCallback.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
constexpr int kTypeAvecJeu = 3;
constexpr int kPasFlecheTenue = 3; // an arrow held scrolls on every fourth mouse move
constexpr float kArrondi = 0.5f;
constexpr int kMenuDelete = 0;
constexpr int kMenuRename = 1;
constexpr int kMenuExport = 2;
} // namespace

bool CViewPreset::GetRectClick(const CRect& rect, const CPoint& point)
{
    return rect.pointInside(point);
}

int CViewPreset::GetColClick(const CPoint& ou) const
{
    const int x = static_cast<int>(ou.x - gaucheVue);
    for (int c = 0; c < kNbrColonnes; ++c)
        if (x >= GaucheColonne(c) && x <= DroiteColonne(c)) return c;
    return -1;
}

int CViewPreset::GetLigneClick(const CPoint& ou, int lignes) const
{
    const int y = static_cast<int>(ou.y - hautVue);
    for (int r = 0; r < lignes; ++r)
        if (y >= g.y0 + r * g.hauteurLigne && y <= g.y0 + (r + 1) * g.hauteurLigne) return r;
    return -1;
}

void CViewPreset::DetacheChamp()
{
    if (champRenomme)
        if (CView* parent = champRenomme->getParentView())
            if (CViewContainer* conteneur = parent->asViewContainer())
                conteneur->removeView(champRenomme, true); // the frame's references only
}

void CViewPreset::FermeRenomme()
{
    renommeOuvert = 0;
    DetacheChamp();
    Redessine();
}

CMouseEventResult CViewPreset::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    takeFocus();
    const CPoint p = Point(ou);
    const int px = static_cast<int>(p.x);
    compteurFleche = 0;
    if (courantSeul) return kMouseEventHandled;
    for (std::size_t b = 0; b < rectFiltres.size(); ++b)
        if (rectFiltres[b].pointInside(p))
        {
            filtres[b] = filtres[b] ? 0 : 1;
            filtresPresses[b] = 1;
            Redessine();
            return kMouseEventHandled;
        }
    if (renommeOuvert)
    {
        CRect zone(rectEdit);
        zone.offset(-decalageEditX, -decalageEditY);
        if (!zone.pointInside(p)) FermeRenomme();
        return kMouseEventHandled;
    }
    const CButtonState boutons = EvenementsWidget::Boutons(etat);
    const bool droit = (boutons() & kRButton) != 0;
    if (!droit)
    {
        if (confirmationEfface || confirmationExport)
        {
            if (rectOui.pointInside(p))
            {
                ConfirmeOui();
                colonneAttente = ligneAttente = -1;
                Redessine();
            }
            else if (rectNon.pointInside(p))
            {
                confirmationEfface = confirmationExport = 0;
                colonneAttente = ligneAttente = -1;
                Redessine();
            }
            return kMouseEventHandled;
        }
        if (menuOuvert)
        {
            if (colonneAttente != -1 && ligneAttente != -1)
            {
                if (!exportSeul && rectRename.pointInside(p))
                {
                    renommeEnAttente = 1;
                }
                else if (!exportSeul && rectDelete.pointInside(p))
                    confirmationEfface = 1;
                else if (rectExport.pointInside(p))
                    confirmationExport = 1;
            }
            menuOuvert = menuPreset = exportSeul = 0;
            plusieursCoches = 0;
            Redessine();
            return kMouseEventHandled;
        }
        const int montrees = std::min(nombre[kColonnePresets], lignesVisibles);
        const int s = defilement[kColonnePresets];
        if (typeAffiche == kTypeAvecJeu && px >= xJeu[0] && px < xJeu[1])
        {
            const int r = GetLigneClick(ou, montrees);
            if (r >= 0 && r + s < static_cast<int>(jeuPresse.size()))
            {
                indexJeu = r + s;
                jeuPresse[static_cast<std::size_t>(indexJeu)] = 1;
                Redessine();
                interface->PlaySample(Numero(indexJeu));
                return kMouseEventHandled;
            }
        }
        if (px >= xFavori[0] && px < xFavori[1])
        {
            ClickMarque(GetLigneClick(ou, montrees), 1);
            return kMouseEventHandled;
        }
        if (px >= xNonAime[0] && px < xNonAime[1])
        {
            ClickMarque(GetLigneClick(ou, montrees), 0);
            return kMouseEventHandled;
        }
    }
    ClickCellule(p, ou, boutons());
    return kMouseEventHandled;
}

void CViewPreset::ClickMarque(int ligne, int marqueFavori)
{
    const int index = ligne + defilement[kColonnePresets];
    if (ligne >= 0 && index < static_cast<int>(favoris.size()))
    {
        int& m = favoris[static_cast<std::size_t>(index)];
        if (marqueFavori)
            m = m < 1 ? 1 : 0;
        else
            m = m >= 0 ? -1 : 0;
        interface->ChangeNomChamp(typeAffiche, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  m, Numero(index));
    }
    Redessine();
}

void CViewPreset::ClickCellule(const CPoint& p, const CPoint& ou, int bits)
{
    const bool droit = (bits & kRButton) != 0;
    glisseCurseur = 0;
    if (barreAffichee && rectCurseur.pointInside(p))
    {
        dernierYGlisse = static_cast<int>(p.y);
        glisseCurseur = 1;
    }
    const int colonne = GetColClick(ou);
    colonneFleche = colonne;
    if (colonne == -1) return;
    const auto c = static_cast<std::size_t>(colonne);
    const int n = nombre[c];
    const int montrees = std::min(n, lignesVisibles);
    if (n >= lignesVisibles)
    {
        const int gauche = GaucheColonne(colonne), droite = DroiteColonne(colonne);
        const int cx = (gauche + droite) / 2;
        const int hautFleche = g.y0 + montrees * g.hauteurLigne + 2;
        const stImage& fl = images[kSlotFlecheHaut];
        const CRect haut(cx + 5, hautFleche, cx + 5 + fl.largeur, hautFleche + fl.hauteur);
        const CRect bas(cx - 5 - fl.largeur, hautFleche, cx - 5, hautFleche + fl.hauteur);
        int& s = defilement[c];
        const bool testeHaut = s > 0;
        const bool testeBas = s < n - lignesVisibles;
        if (testeHaut && haut.pointInside(p))
        {
            flecheHaut[c] = 1;
            s = std::max(0, s - 1);
            Redessine();
            return;
        }
        if (testeBas && bas.pointInside(p))
        {
            flecheBas[c] = 1;
            s = std::min(MaxDefilement(colonne), s + 1);
            Redessine();
            return;
        }
    }
    int r = GetLigneClick(ou, montrees);
    const int s = defilement[c];
    const bool presets = colonne == kColonnePresets;
    int index = presets ? (r >= 0 ? r + s : -1) : (r <= 0 ? r : r + s);
    if (index >= n) index = -1;
    if (presets && !droit && index != -1)
    {
        presetSelectionne = index;
        if (bits & kDoubleClick)
        {
            coches[static_cast<std::size_t>(index)] = 1;
            interface->LecturePresetMaj(typeAffiche, Numero(index));
            if (index < static_cast<int>(coches.size()))
            {
                SupprimeCoches();
                coches[static_cast<std::size_t>(index)] = 1;
            }
            Redessine();
            return;
        }
        Redessine();
    }
    if (index == -1) return;
    std::vector<int>& drapeaux = presets ? coches : colonnes[c].selectionnes;
    if (drapeaux.empty() || index >= static_cast<int>(drapeaux.size())) return;
    if (!presets && index == 0)
    {
        std::fill(drapeaux.begin(), drapeaux.end(), 0);
        drapeaux[0] = 1;
        UpdateEnableList(0);
    }
    else if (droit || !(bits & (kShift | kControl)))
    {
        if (!droit)
        {
            std::fill(drapeaux.begin(), drapeaux.end(), 0);
            drapeaux[static_cast<std::size_t>(index)] = 1;
        }
        else
        {
            int poses = 0, plusHaut = -1;
            for (int i = 1; i < static_cast<int>(drapeaux.size()); ++i)
                if (drapeaux[static_cast<std::size_t>(i)])
                {
                    ++poses;
                    plusHaut = i;
                }
            if (poses < 2)
            {
                std::fill(drapeaux.begin(), drapeaux.end(), 0);
                drapeaux[static_cast<std::size_t>(index)] = 1;
            }
            else
                r = plusHaut - s;
            const std::vector<int>& marquesUsine = presets ? usine : colonnes[c].actives;
            gestionClickDroit(r, colonne, presets ? 1 : 0, marquesUsine.data(),
                              presets ? noms.data() : colonnes[c].textes.data());
        }
        UpdateEnableList(0);
    }
    else
    {
        if (bits & kControl)
        {
            drapeaux[static_cast<std::size_t>(index)] = drapeaux[static_cast<std::size_t>(index)] ? 0 : 1;
            if (!presets) drapeaux[0] = 0;
        }
        if (bits & kShift)
        {
            int ancre = 1;
            for (int i = 1; i < static_cast<int>(drapeaux.size()); ++i)
                if (drapeaux[static_cast<std::size_t>(i)]) ancre = i;
            const int de = std::min(ancre, index), a = std::max(ancre, index);
            for (int i = de; i <= a; ++i)
                if (presets || Active(colonne, i)) drapeaux[static_cast<std::size_t>(i)] = 1;
        }
        UpdateEnableList(0);
    }
    plusieursCoches = 0;
    if (!presets)
    {
        presetSelectionne = -1;
        InitListePreset();
    }
    else if (NombreCoches() > 1)
    {
        plusieursCoches = 1;
        presetSelectionne = -1;
    }
    modifie = 1;
    Redessine();
}

void CViewPreset::gestionClickDroit(int ligne, int colonne, int colonnePresets, const int* marquesUsine,
                                    const char* textes)
{
    menuOuvert = 1;
    menuPreset = exportSeul = 0;
    const auto c = static_cast<std::size_t>(colonne);
    const int index = ligne + (colonne == kColonnePresets || ligne > 0 ? defilement[c] : 0);
    if (colonnePresets)
    {
        menuPreset = 1;
        if (marquesUsine && index >= 0 && index < nombre[c] && marquesUsine[index]) exportSeul = 1;
    }
    const int x = GaucheColonne(colonne) + (2 * g.largeurColonne) / 3;
    const int h = g.hauteurLigne, moitie = h / 2;
    auto element = [&](int k)
    {
        return CRect(x, g.y0 + (ligne + k) * h - moitie, x + g.largeurColonne,
                     g.y0 + (ligne + k + 1) * h - moitie);
    };
    if (exportSeul)
    {
        rectExport = element(0);
        rectDelete = rectRename = CRect();
    }
    else
    {
        rectDelete = element(kMenuDelete);
        rectRename = element(kMenuRename);
        rectExport = element(kMenuExport);
    }
    colonneAttente = colonne;
    ligneAttente = ligne;
    // What the menu acts on is captured now: a later scroll or rebuild does not change it.
    ancienTexte[0] = 0;
    if (textes && index >= 0 && index < nombre[c])
        std::snprintf(ancienTexte, sizeof ancienTexte, "%s",
                      textes + static_cast<std::ptrdiff_t>(index) * kTailleTexte);
    numeroAttente = colonnePresets ? Numero(index) : -1;
}

void CViewPreset::ConfirmeOui()
{
    if (confirmationEfface)
    {
        confirmationEfface = 0;
        const int code = sTableIndirection[colonneAttente];
        if (colonneAttente != kColonnePresets || numeroAttente >= 0)
        {
            auto s = Selections();
            interface->EffaceChamp(typeAffiche, code, s[0], s[1], s[2], s[3], s[4], s[5], ancienTexte,
                                   colonneAttente == kColonnePresets ? numeroAttente : -1);
        }
        InitTablePresetMajCurrent(typeAffiche);
    }
    else if (confirmationExport)
    {
        confirmationExport = 0;
        // The dialog writes into a scratch buffer larger than the path; a path that does not fit is refused.
        constexpr int kTailleDialogue = 4 * kTailleChemin;
        char chemin[kTailleDialogue] = {};
        if (callback && callback->OpenDialogBox(chemin, false, 0, typeAffiche) == 1 &&
            strnlen(chemin, sizeof chemin) < static_cast<std::size_t>(kTailleChemin))
        {
            std::memcpy(cheminExport, chemin, kTailleChemin);
            nomFichierExport[0] = 0;
            callback->CheckNomFichier(cheminExport, nomFichierExport);
            nomFichierExport[kTailleChemin - 1] = 0;
            ExportSelectedPreset(cheminExport, nomFichierExport);
        }
    }
}

CMouseEventResult CViewPreset::onMouseUp(CPoint&, const CButtonState&)
{
    if (courantSeul) return kMouseEventHandled;
    glisseCurseur = 0;
    if (colonneFleche >= 0 && colonneFleche < kNbrColonnes)
        flecheHaut[static_cast<std::size_t>(colonneFleche)] =
            flecheBas[static_cast<std::size_t>(colonneFleche)] = 0;
    constexpr int kCodes[3] = {kFiltreFavoris, kFiltreNonAimes, kFiltreUsine};
    for (std::size_t b = 0; b < filtresPresses.size(); ++b)
        if (filtresPresses[b])
        {
            filtresPresses[b] = 0;
            interface->ChangementUsine(typeAffiche, kCodes[b]);
            filtres[b] = interface->RetourneUseFactory(typeAffiche, kCodes[b]);
            if (kCodes[b] == kFiltreUsine) MiseAJourCurrentPreset(typeAffiche);
        }
    if (indexJeu >= 0 && indexJeu < static_cast<int>(jeuPresse.size()))
        jeuPresse[static_cast<std::size_t>(indexJeu)] = 0;
    Redessine();
    return kMouseEventHandled;
}

CMouseEventResult CViewPreset::onMouseMoved(CPoint& ou, const CButtonState&)
{
    const CPoint p = Point(ou);
    if (barreAffichee && glisseCurseur)
    {
        const int n = nombre[kColonnePresets], v = lignesVisibles, h = g.hauteurLigne;
        const int etendue = (v - 1) * h;
        if (etendue > 0)
        {
            const int dy = std::clamp(static_cast<int>(p.y - dernierYGlisse), -etendue, etendue);
            int pas = 0;
            if (n > v)
            {
                pas = static_cast<int>(static_cast<float>(dy) / static_cast<float>(etendue) *
                                           static_cast<float>(n - v) +
                                       kArrondi);
                if (pas == 0) pas = dy > h / 2 ? 1 : (dy < -(h / 2) ? -1 : 0);
            }
            if (pas != 0) dernierYGlisse = static_cast<int>(p.y);
            int& s = defilement[kColonnePresets];
            s = std::clamp(s + pas, 0, MaxDefilement(kColonnePresets));
        }
        Redessine();
    }
    if (colonneFleche >= 0 && colonneFleche < kNbrColonnes)
    {
        const auto c = static_cast<std::size_t>(colonneFleche);
        if (flecheHaut[c] || flecheBas[c])
        {
            const bool versBas = ou.y >= dernierPoint.y;
            flecheBas[c] = versBas ? 1 : 0;
            flecheHaut[c] = versBas ? 0 : 1;
            if (++compteurFleche > kPasFlecheTenue)
            {
                compteurFleche = 0;
                defilement[c] =
                    std::clamp(defilement[c] + (versBas ? 1 : -1), 0, MaxDefilement(colonneFleche));
                Redessine();
            }
        }
    }
    dernierPoint = ou;
    return kMouseEventHandled;
}

bool CViewPreset::onWheel(const CPoint& ou, const CMouseWheelAxis&, const float& distance,
                          const CButtonState&)
{
    const int colonne = GetColClick(ou);
    const int n = getNbrItem(colonne);
    if (colonne >= 0 && n >= lignesVisibles && distance != 0)
    {
        int& s = defilement[static_cast<std::size_t>(colonne)];
        s = std::clamp(s + (distance > 0 ? -1 : 1), 0, MaxDefilement(colonne));
        Redessine();
    }
    return true;
}

void CViewPreset::onMouseWheelEvent(MouseWheelEvent& evenement)
{
    EvenementsWidget::Molette(evenement, [this](const CPoint& ou, const CMouseWheelAxis& axe, float distance,
                                                const CButtonState& boutons)
                              { return onWheel(ou, axe, distance, boutons); });
}

void CViewPreset::onKeyboardEvent(KeyboardEvent& evenement)
{
    EvenementsWidget::Touche(evenement, [this](VstKeyCode& code) { return onKeyDown(code); });
}

int32_t CViewPreset::onKeyDown(VstKeyCode& touche)
{
    const int n = nombre[kColonnePresets];
    switch (touche.virt)
    {
    case VKEY_ESCAPE: FermeRenomme(); break;
    case VKEY_UP:
    case VKEY_DOWN:
    {
        const auto premier = std::find_if(coches.begin(), coches.end(), [](int c) { return c != 0; });
        if (premier == coches.end()) break;
        const bool bas = touche.virt == VKEY_DOWN;
        int f = static_cast<int>(premier - coches.begin());
        f = bas ? std::min(f + 1, n - 1) : std::max(f - 1, 0);
        presetSelectionne = f;
        if (n > lignesVisibles)
            defilement[kColonnePresets] =
                std::clamp(defilement[kColonnePresets] + (bas ? 1 : -1), 0, MaxDefilement(kColonnePresets));
        SupprimeCoches();
        coches[static_cast<std::size_t>(f)] = 1;
        modifie = 1;
        Redessine();
        break;
    }
    case VKEY_RETURN:
        if (NombreCoches() == 1 && !courantSeul)
        {
            const auto i = static_cast<std::size_t>(
                std::find_if(coches.begin(), coches.end(), [](int c) { return c != 0; }) - coches.begin());
            interface->LecturePresetMaj(typeAffiche, numeros[i]);
            if (i < coches.size())
            {
                SupprimeCoches();
                coches[i] = 1;
            }
            Redessine();
        }
        break;
    default: break;
    }
    return -1;
}

void CViewPreset::PressFlecheKb(int direction)
{
    int& s = defilement[kColonnePresets];
    s = std::clamp(s + (direction == 0 ? 1 : -1), 0, MaxDefilement(kColonnePresets));
    Redessine();
}
