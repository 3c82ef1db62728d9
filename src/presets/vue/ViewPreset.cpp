// The browser's model: construction by style, colours and bitmaps, and the rebuilds of its tables from the
// library. The tables are the view's own copies (std::vector), so a copy never shares them.
#include "presets/vue/ViewPreset.h"
#include "state/TypesBibliotheque.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
constexpr int kPremierNumeroUtilisateur = 1000;

// The confirmation box, centred on the view, the same in every style.
constexpr int kDemiLargeurBoite = 200;
constexpr int kHautBoite = 175;
constexpr int kBasBoite = 275;
constexpr int kLigne1Haut = 185;
constexpr int kLigne1Bas = 205;
constexpr int kLigne2Haut = 245;
constexpr int kLigne2Bas = 265;
constexpr int kBoutonInterieur = 51;
constexpr int kBoutonExterieur = 81;
constexpr int kDemiHauteurBouton = 10;
constexpr int kRenommeXY = 100; // where the rename field starts, before it is first placed

// Filter buttons: their top, the first one's left edge, and the gaps between them.
struct stFiltres
{
    bool places;
    int haut; // absolute, or -1: Y0 - decalage
    int decalage;
    int gauche;
};
constexpr stFiltres kFiltres[CViewPreset::kNbrStyles] = {
    {true, -1, 60, 166}, {true, 112, 0, 160}, {true, -1, 60, 166}, {true, -1, 85, 166},
    {true, -1, 60, 121}, {false, 0, 0, 0},    {true, -1, 60, 166},
};
constexpr int kEcartFiltre1 = 2;
constexpr int kEcartFiltre2 = 10;

using Rvb = std::array<uint8_t, 3>;
using Palette = std::array<Rvb, CViewPreset::kNbrCouleurs>;
// Palettes by role, in the order of CViewPreset::Couleur.
constexpr Palette kPaletteCommune = {{{135, 135, 135},
                                      {85, 85, 85},
                                      {135, 135, 135},
                                      {20, 20, 20},
                                      {20, 20, 20},
                                      {208, 208, 208},
                                      {61, 69, 77},
                                      {208, 208, 208},
                                      {208, 208, 208},
                                      {200, 200, 200},
                                      {10, 10, 10},
                                      {0, 0, 0},
                                      {250, 250, 250},
                                      {74, 173, 107},
                                      {74, 173, 107},
                                      {30, 30, 30},
                                      {208, 208, 208}}};
constexpr Palette kPalette2 = {{{135, 135, 135},
                                {85, 85, 85},
                                {170, 170, 170},
                                {20, 20, 20},
                                {20, 20, 20},
                                {208, 208, 208},
                                {45, 45, 45},
                                {208, 208, 208},
                                {208, 208, 208},
                                {200, 200, 200},
                                {10, 10, 10},
                                {0, 0, 0},
                                {250, 250, 250},
                                {76, 129, 38},
                                {131, 179, 79},
                                {30, 30, 30},
                                {208, 208, 208}}};
constexpr Palette kPalette3 = {{{220, 220, 220},
                                {173, 173, 173},
                                {232, 232, 232},
                                {110, 110, 110},
                                {74, 215, 177},
                                {208, 208, 208},
                                {108, 108, 108},
                                {244, 244, 244},
                                {210, 210, 210},
                                {108, 108, 108},
                                {163, 163, 163},
                                {108, 108, 108},
                                {237, 237, 237},
                                {49, 184, 147},
                                {49, 184, 147},
                                {210, 210, 210},
                                {108, 108, 108}}};
constexpr Palette kPalette4 = {{{135, 135, 135},
                                {95, 95, 95},
                                {135, 135, 135},
                                {20, 20, 20},
                                {20, 20, 20},
                                {208, 208, 208},
                                {70, 70, 70},
                                {208, 208, 208},
                                {20, 20, 20},
                                {200, 200, 200},
                                {10, 10, 10},
                                {0, 0, 0},
                                {250, 250, 250},
                                {74, 173, 107},
                                {74, 173, 107},
                                {30, 30, 30},
                                {30, 30, 30}}};
constexpr const Palette* kPalettes[CViewPreset::kNbrStyles] = {
    &kPaletteCommune, &kPaletteCommune, &kPalette2,      &kPalette3,
    &kPalette4,       &kPaletteCommune, &kPaletteCommune};

using Entetes = std::array<const char*, CViewPreset::kNbrColonnes>;
constexpr Entetes sTableNameGen = {"BANK", "TYPE", "AUTHOR", "FEELING", "STYLE", "PROJECT", "PRESET"};
constexpr Entetes sTableNameGenVRAK = {"BANK", "TYPE", "AUTHOR", "SUB TYP", "STYLE", "BPM", "PRESET"};
constexpr Entetes sTableNameKitVRAK = {"BANK", "TYPE", "AUTHOR", "FEELING", "SYNTHESIS", "PROJECT", "PRESET"};
constexpr Entetes sTableNameWaveVRAK = {"BANK", "TYPE", "AUTHOR", "SUB. TYPE", "STYLE", "PROJECT", "PRESET"};
constexpr Entetes sTableNameDrumVRAK = {"BANK",      "TYPE",      "AUTHOR", "SYNTHESIS",
                                        "SUB. CAT.", "REC. GATE", "PRESET"};

// The headers a style shows for a kind; null keeps the headers as they are.
const Entetes* EntetesPour(int style, int type)
{
    auto parmi = [type](std::initializer_list<int> types)
    { return std::find(types.begin(), types.end(), type) != types.end(); };
    switch (style)
    {
    case 0:
        if (type == kTypePreset) return &sTableNameGenVRAK;
        if (type == kTypeKit) return &sTableNameKitVRAK;
        if (type == kTypeWave) return &sTableNameWaveVRAK;
        if (type == kTypeDrums) return &sTableNameDrumVRAK;
        return &sTableNameGen;
    case 2: return parmi({kTypePreset, kTypePattern}) ? &sTableNameGen : nullptr;
    case 3:
        return parmi({kTypePreset, kTypePattern, kTypeAutre38, kTypeAutre39, kTypeAutre40}) ? &sTableNameGen
                                                                                            : nullptr;
    case 4: return parmi({kTypePreset, kTypePattern, kTypeAutre41}) ? &sTableNameGen : nullptr;
    default: return &sTableNameGen;
    }
}
} // namespace

const CViewPreset::stGeometrie CViewPreset::kGeometries[kNbrStyles] = {
    {25, 150, 100, 3, 200, 17, 16, 10}, {66, 160, 120, 3, 250, 17, 15, 10},
    {50, 190, 100, 3, 200, 17, 16, 10}, {58, 215, 100, 4, 200, 19, 17, 10},
    {50, 190, 100, 3, 200, 17, 17, 10}, {30, 140, 100, 3, 200, 17, 10, 10},
    {25, 140, 100, 3, 200, 17, 14, 10},
};
const int CViewPreset::sTableIndirection[kNbrColonnes] = {
    kChampBanque, kChampType, kChampAuteur, kChampFeeling, kChampGenre, kChampProjet, kChampNom};

CViewPreset::CViewPreset(CViewPresetCallback* callback, CRect& taille, IControlListener* ecouteur, int tag,
                         CInterfaceEffetVst* interface, CBitmap* fond, int style)
    : CControl(taille, ecouteur, tag, fond), callback(callback), interface(interface), style(style),
      largeurVue(static_cast<int>(taille.getWidth())), hauteurVue(static_cast<int>(taille.getHeight())),
      gaucheVue(static_cast<int>(taille.left)), hautVue(static_cast<int>(taille.top)), ecouteurChamp(ecouteur)
{
    couleurs.fill(kWhiteCColor);
    std::snprintf(nomNote, sizeof nomNote, "Unknown");
    if (style >= 0 && style < kNbrStyles)
    {
        g = kGeometries[style];
        lignesVisibles = g.lignes;
    }
    SetColorElement();
    nombre.fill(1);
    nombre[kColonnePresets] = 0;
    const int cx = largeurVue / 2;
    rectBoite = CRect(cx - kDemiLargeurBoite, kHautBoite, cx + kDemiLargeurBoite, kBasBoite);
    const int bx = static_cast<int>(rectBoite.getCenter().x);
    const int by = static_cast<int>(rectBoite.getCenter().y);
    rectLigne1 = CRect(bx - kDemiLargeurBoite, kLigne1Haut, bx + kDemiLargeurBoite, kLigne1Bas);
    rectLigne2 = CRect(bx - kDemiLargeurBoite, kLigne2Haut, bx + kDemiLargeurBoite, kLigne2Bas);
    rectOui =
        CRect(bx - kBoutonExterieur, by - kDemiHauteurBouton, bx - kBoutonInterieur, by + kDemiHauteurBouton);
    rectNon =
        CRect(bx + kBoutonInterieur, by - kDemiHauteurBouton, bx + kBoutonExterieur, by + kDemiHauteurBouton);
    CreeChampRenomme();
}

CViewPreset::CViewPreset(const CViewPreset& autre)
    : CControl(autre), CReceptionMiseAJourComposant(autre), callback(autre.callback),
      interface(autre.interface), style(autre.style), lignesVisibles(autre.lignesVisibles),
      largeurVue(autre.largeurVue), hauteurVue(autre.hauteurVue), gaucheVue(autre.gaucheVue),
      hautVue(autre.hautVue), decalageEditX(autre.decalageEditX), decalageEditY(autre.decalageEditY),
      couleurs(autre.couleurs), rectLigne1(autre.rectLigne1), rectLigne2(autre.rectLigne2),
      rectBoite(autre.rectBoite), rectOui(autre.rectOui), rectNon(autre.rectNon), images(autre.images),
      rectFiltres(autre.rectFiltres), filtres(autre.filtres), ecouteurChamp(autre.ecouteurChamp), nombre(),
      g(autre.g), entetes(autre.entetes), usineNote(autre.usineNote), police(autre.police)
{
    // The copy starts without tables, selections or an open menu: the owner rebuilds it from the
    // library, and nothing it frees was the source's. VSTGUI copies the view flags: the copy is on no
    // parent yet.
    setViewFlag(kIsAttached, false);
    setViewFlag(kIsSubview, false);
    typeAffiche = autre.typeAffiche;
    nombre.fill(1);
    nombre[kColonnePresets] = 0;
    std::memcpy(nomNote, autre.nomNote, sizeof nomNote);
    CreeChampRenomme();
}

CViewPreset::~CViewPreset()
{
    // A field still on a frame keeps the frame's own references and goes with it.
    if (champRenomme) champRenomme->forget();
}

bool CViewPreset::removed(CView* parent)
{
    DetacheChamp();
    renommeOuvert = renommeEnAttente = 0;
    return CControl::removed(parent);
}

void CViewPreset::CreeChampRenomme()
{
    const CRect r(kRenommeXY, kRenommeXY, kRenommeXY + g.largeurColonne, kRenommeXY + g.hauteurLigne);
    champRenomme = new CTextEdit(r, ecouteurChamp, getTag(), nullptr, nullptr, 0);
    rectEdit = r;
}

void CViewPreset::SetPositionEdit(int x, int y)
{
    decalageEditX = x;
    decalageEditY = y;
}

void CViewPreset::SetColorElement()
{
    if (style < 0 || style >= kNbrStyles) return;
    const Palette& p = *kPalettes[style];
    for (std::size_t i = 0; i < p.size(); ++i)
        couleurs[i] = CColor(p[i][0], p[i][1], p[i][2], 255);
}

void CViewPreset::SetImage(int slot, int frames, CBitmap* bitmap)
{
    if (slot >= 0 && slot < kNbrSlots && slot != 3 && slot != 5)
    {
        stImage& im = images[static_cast<std::size_t>(slot)];
        im.bitmap = bitmap;
        im.frames = EvenementsWidget::AuMoinsUn(frames);
        im.largeur = bitmap ? static_cast<int>(bitmap->getWidth()) : 0;
        im.hauteur = bitmap ? static_cast<int>(bitmap->getHeight()) / im.frames : 0;
        if (slot == kSlotFlecheHaut || slot == kSlotFlecheBas)
            images[kSlotFlecheHaut].largeur = images[kSlotFlecheBas].largeur = im.largeur,
            images[kSlotFlecheHaut].hauteur = images[kSlotFlecheBas].hauteur = im.hauteur;
    }
    PlaceBoutonsFiltres();
}

void CViewPreset::PlaceBoutonsFiltres()
{
    if (style < 0 || style >= kNbrStyles || !kFiltres[style].places) return;
    const stFiltres& f = kFiltres[style];
    const int haut = f.haut >= 0 ? f.haut : g.y0 - f.decalage;
    const stImage& usineIm = images[kSlotBoutonUsine];
    const stImage& favIm = images[kSlotFavori];
    const stImage& nonIm = images[kSlotNonAime];
    // rectFiltres: favourites only, disliked hidden, factory shown.
    rectFiltres[2] = CRect(f.gauche, haut, f.gauche + usineIm.largeur, haut + usineIm.hauteur);
    const int x2 = static_cast<int>(rectFiltres[2].right) + kEcartFiltre1;
    rectFiltres[0] = CRect(x2, haut, x2 + favIm.largeur, haut + favIm.hauteur);
    const int x3 = static_cast<int>(rectFiltres[0].right) + kEcartFiltre2;
    rectFiltres[1] = CRect(x3, haut, x3 + nonIm.largeur, haut + nonIm.hauteur);
}

// --- tables

void CViewPreset::InvalideTables()
{
    // Only the GUI thread draws and rebuilds, so no draw can be running here: no waiting.
    tablesValides = 0;
}

int* CViewPreset::Selection(int champ)
{
    for (int c = 0; c < kNbrColonnesTag; ++c)
        if (sTableIndirection[c] == champ)
        {
            auto& s = colonnes[static_cast<std::size_t>(c)].selectionnes;
            return s.empty() ? nullptr : s.data();
        }
    return nullptr;
}

std::array<int*, CViewPreset::kNbrColonnesTag> CViewPreset::Selections()
{
    return {Selection(kChampBanque), Selection(kChampAuteur),  Selection(kChampType),
            Selection(kChampGenre),  Selection(kChampFeeling), Selection(kChampProjet)};
}

void CViewPreset::InitTablePresetMajCurrent(int type)
{
    tablesValides = 0;
    typeAffiche = type;
    if (style >= 0 && style < kNbrStyles)
        if (const Entetes* e = EntetesPour(style, type))
            for (int c = 0; c < kNbrColonnes; ++c)
                std::snprintf(entetes[static_cast<std::size_t>(c)].data(), kTailleTexte, "%s",
                              (*e)[static_cast<std::size_t>(c)]);
    filtres[2] = interface->RetourneUseFactory(type, kFiltreUsine);
    filtres[0] = interface->RetourneUseFactory(type, kFiltreFavoris);
    filtres[1] = interface->RetourneUseFactory(type, kFiltreNonAimes);
    filtresPresses.fill(0);
    InitTablePreset(type);
    MiseAJourSelectPreset();
    MiseAJourCurrentPreset(type);
    Redessine();
}

void CViewPreset::InitTablePreset(int type)
{
    if (type != typeAffiche) return;
    InvalideTables();
    for (int c = 0; c < kNbrColonnesTag; ++c)
    {
        stColonne& col = colonnes[static_cast<std::size_t>(c)];
        const int code = sTableIndirection[c];
        const int n = std::max(1, interface->RetourneNbrListeChamp(type, code) + 1);
        if (n != nombre[static_cast<std::size_t>(c)] || col.selectionnes.empty())
        {
            nombre[static_cast<std::size_t>(c)] = n;
            const auto taille = static_cast<std::size_t>(n);
            col.textes.assign(taille * kTailleTexte, 0);
            col.actives.assign(taille, 1);
            col.selectionnes.assign(taille, 0);
            col.selectionnes[0] = 1;
            col.courants.assign(taille, 0);
            defilement[static_cast<std::size_t>(c)] = 0;
        }
        std::snprintf(Texte(col.textes, 0), kTailleTexte, "All");
        for (int i = 1; i < n; ++i)
        {
            char* t = Texte(col.textes, i);
            t[0] = 0;
            interface->RetourneNomListeChamp(type, code, t, i - 1);
            t[kTailleTexte - 1] = 0;
        }
    }
    tablesValides = 1;
    plusieursCoches = 0;
    modifie = 1;
    InitListePreset();
    Redessine();
}

void CViewPreset::InitListePreset()
{
    InvalideTables();
    auto s = Selections();
    const int n = interface->RetourneNbrListePresetSelect(typeAffiche, s[0], s[1], s[2], s[3], s[4], s[5]);
    defilement[kColonnePresets] = 0;
    nombre[kColonnePresets] = std::max(0, n);
    noms.clear();
    numeros.clear();
    coches.clear();
    usine.clear();
    favoris.clear();
    jeuPresse.clear();
    if (n < 1)
    {
        ligneCourante = -1;
        indexJeu = -1;
    }
    else
    {
        const auto taille = static_cast<std::size_t>(n);
        noms.assign(taille * kTailleTexte, 0);
        numeros.assign(taille, 0);
        coches.assign(taille, 0);
        usine.assign(taille, 0);
        favoris.assign(taille, 0);
        jeuPresse.assign(taille, 0);
        for (int i = 0; i < n; ++i)
        {
            const char* nom = interface->RetourneNomPresetListSelect(typeAffiche, i);
            std::snprintf(Texte(noms, i), kTailleTexte, "%s", nom ? nom : "");
            const int numero = interface->RetourneNumPresetListSelect(typeAffiche, i);
            numeros[static_cast<std::size_t>(i)] = numero;
            usine[static_cast<std::size_t>(i)] = numero < kPremierNumeroUtilisateur ? 1 : 0;
            favoris[static_cast<std::size_t>(i)] =
                interface->RetourneIndexChampCourant(typeAffiche, kChampFavori, numero);
        }
        ligneCourante = interface->RetourneIndexChampCourant(typeAffiche, kChampNom, -1);
        indexJeu = 0;
    }
    tablesValides = 1;
    modifie = 1;
    Redessine();
}

void CViewPreset::MiseAJourSelectPreset()
{
    for (stColonne& col : colonnes)
        if (!col.selectionnes.empty())
        {
            std::fill(col.selectionnes.begin(), col.selectionnes.end(), 0);
            col.selectionnes[0] = 1;
        }
    InitListePreset();
}

int CViewPreset::MaxDefilement(int colonne) const
{
    return std::max(0, nombre[static_cast<std::size_t>(colonne)] - lignesVisibles);
}

void CViewPreset::Scrolle(int colonne, int r, int idx)
{
    int& s = defilement[static_cast<std::size_t>(colonne)];
    if (r > lignesVisibles - 2)
    {
        s = std::max(0, idx);
        if (s >= nombre[static_cast<std::size_t>(colonne)] - lignesVisibles) s = MaxDefilement(colonne);
    }
    else
        s = 0;
}

void CViewPreset::MiseAJourCurrentPreset(int type)
{
    // A current value lands on row 10 of its column whenever it lies beyond row 14.
    constexpr int kRemonteeTag = 9;
    constexpr int kRemonteePreset = 10;
    if (type != typeAffiche || !tablesValides) return;
    for (stColonne& col : colonnes)
        std::fill(col.courants.begin(), col.courants.end(), 0);
    for (int c = 0; c < kNbrColonnesTag; ++c)
    {
        stColonne& col = colonnes[static_cast<std::size_t>(c)];
        const int idx = interface->RetourneIndexChampCourant(type, sTableIndirection[c], -1);
        const int r = idx + 1;
        if (r >= 0 && r < nombre[static_cast<std::size_t>(c)] && r < static_cast<int>(col.courants.size()))
        {
            col.courants[static_cast<std::size_t>(r)] = 1;
            Scrolle(c, r, idx - kRemonteeTag);
        }
    }
    ligneCourante = interface->RetourneIndexChampCourant(type, kChampNom, -1);
    presetSelectionne = ligneCourante;
    const int n = nombre[kColonnePresets];
    if (n > 0 && ligneCourante != -1 && !coches.empty())
    {
        SupprimeCoches();
        if (ligneCourante >= 0 && ligneCourante < n)
        {
            coches[static_cast<std::size_t>(ligneCourante)] = 1;
            Scrolle(kColonnePresets, ligneCourante, ligneCourante - kRemonteePreset);
        }
    }
    Redessine();
}

void CViewPreset::ChargeNewPreset(int type)
{
    if (type == typeAffiche) MiseAJourCurrentPreset(type);
}

void CViewPreset::UpdateEnableList(int)
{
    auto s = Selections();
    for (int c = 0; c < kNbrColonnesTag; ++c)
    {
        stColonne& col = colonnes[static_cast<std::size_t>(c)];
        if (col.actives.empty()) continue;
        const int* e = interface->getListChampEnable(typeAffiche, sTableIndirection[c], s[0], s[1], s[2],
                                                     s[3], s[4], s[5]);
        if (e == nullptr) continue;
        for (int i = 1; i < nombre[static_cast<std::size_t>(c)]; ++i)
            col.actives[static_cast<std::size_t>(i)] = e[i - 1];
        col.actives[0] = 1;
    }
}

int CViewPreset::getNbrItem(int colonne) const
{
    return colonne >= 0 && colonne < kNbrColonnes ? nombre[static_cast<std::size_t>(colonne)] : 0;
}

void CViewPreset::MiseAJourComposant(int, float)
{
    Redessine();
}

void CViewPreset::Redessine()
{
    setDirty(true);
    invalid();
}

void CViewPreset::SupprimeCoches()
{
    std::fill(coches.begin(), coches.end(), 0);
}

int CViewPreset::NombreCoches() const
{
    return static_cast<int>(std::count_if(coches.begin(), coches.end(), [](int c) { return c != 0; }));
}

// --- reads

int CViewPreset::Numero(int index) const
{
    return index >= 0 && index < static_cast<int>(numeros.size()) ? numeros[static_cast<std::size_t>(index)]
                                                                  : -1;
}

const char* CViewPreset::NomPreset(int index) const
{
    return index >= 0 && index < static_cast<int>(numeros.size()) ? Texte(noms, index) : nullptr;
}

const char* CViewPreset::Valeur(int colonne, int index) const
{
    if (colonne < 0 || colonne >= kNbrColonnesTag) return NomPreset(index);
    const stColonne& col = colonnes[static_cast<std::size_t>(colonne)];
    return index >= 0 && index < static_cast<int>(col.actives.size()) ? Texte(col.textes, index) : nullptr;
}

int CViewPreset::Lit(const std::vector<int>& v, int i)
{
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0;
}

int CViewPreset::Selectionne(int colonne, int index) const
{
    if (colonne == kColonnePresets) return Lit(coches, index);
    return colonne >= 0 && colonne < kNbrColonnesTag
               ? Lit(colonnes[static_cast<std::size_t>(colonne)].selectionnes, index)
               : 0;
}

int CViewPreset::Active(int colonne, int index) const
{
    return colonne >= 0 && colonne < kNbrColonnesTag
               ? Lit(colonnes[static_cast<std::size_t>(colonne)].actives, index)
               : 0;
}

int CViewPreset::Courant(int colonne, int index) const
{
    return colonne >= 0 && colonne < kNbrColonnesTag
               ? Lit(colonnes[static_cast<std::size_t>(colonne)].courants, index)
               : 0;
}

int CViewPreset::Favori(int index) const
{
    return Lit(favoris, index);
}

int CViewPreset::UseFactory(int code) const
{
    switch (code)
    {
    case kFiltreFavoris: return filtres[0];
    case kFiltreNonAimes: return filtres[1];
    case kFiltreUsine: return filtres[2];
    default: return 0;
    }
}

CRect CViewPreset::RectangleBouton(int code) const
{
    switch (code)
    {
    case kFiltreFavoris: return rectFiltres[0];
    case kFiltreNonAimes: return rectFiltres[1];
    case kFiltreUsine: return rectFiltres[2];
    default: return {};
    }
}

CRect CViewPreset::RectangleMenu(int element) const
{
    switch (element)
    {
    case 0: return rectDelete;
    case 1: return rectRename;
    default: return rectExport;
    }
}

int CViewPreset::GaucheColonne(int colonne) const
{
    return g.x0 + colonne * (g.largeurColonne + g.ecart);
}

int CViewPreset::DroiteColonne(int colonne) const
{
    return GaucheColonne(colonne) + (colonne == kColonnePresets ? g.largeurPreset : g.largeurColonne);
}

CRect CViewPreset::Vue(const CRect& r) const
{
    CRect v(r);
    v.offset(gaucheVue, hautVue);
    return v;
}

CPoint CViewPreset::Point(const CPoint& ou) const
{
    return CPoint(ou.x - gaucheVue, ou.y - hautVue);
}
