// What the editor asks of the browser: the committed rename, re-tagging and saving through the selection,
// favourite marks, the export of the selection, and the queries that keep its menus in step.
#include "presets/vue/ViewPreset.h"

#include "gui/InterfaceEffetVst.h"
#include "presets/LigneTexte.h"
#include "presets/ViewPresetCallback.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
// The library's text fields: 63 characters and a terminator.
constexpr std::size_t kTailleChamp = 64;
char sMultipleName[] = "Unknown";
} // namespace

void CViewPreset::SuiviValueChanged()
{
    if (!renommeOuvert || !champRenomme) return;
    // The committed text passes the library's sanitiser and is cut to its 63 characters.
    CLigneTexte::NettoieTexte(nouveauTexte, champRenomme->getText().data(), kTailleChamp);
    if (std::strcmp(nouveauTexte, ancienTexte) != 0)
    {
        auto s = Selections();
        if (colonneAttente == kColonnePresets)
        {
            if (numeroAttente >= 0)
                interface->RenameChamp(typeAffiche, kChampNom, s[0], s[1], s[2], s[3], s[4], s[5],
                                       ancienTexte, nouveauTexte, numeroAttente);
            InitListePreset();
        }
        else if (colonneAttente >= 0 && colonneAttente < kNbrColonnesTag)
        {
            interface->RenameChamp(typeAffiche, sTableIndirection[colonneAttente], s[0], s[1], s[2], s[3],
                                   s[4], s[5], ancienTexte, nouveauTexte, -1);
            InitTablePreset(typeAffiche);
        }
        MiseAJourCurrentPreset(typeAffiche);
        std::memcpy(ancienTexte, nouveauTexte, sizeof ancienTexte);
    }
    champRenomme->setText(ancienTexte);
    FermeRenomme();
}

void CViewPreset::SaveMultiple(char* banque, char* auteur, char* type, char* genre, char* feeling,
                               char* projet, int)
{
    const std::vector<int> aEcrire = coches;
    for (std::size_t i = 0; i < aEcrire.size() && i < numeros.size(); ++i)
        if (aEcrire[i])
            interface->ChangeNomChamp(typeAffiche, banque, auteur, type, genre, feeling, projet, nullptr, 0,
                                      numeros[i]);
    InitTablePreset(typeAffiche);
}

void CViewPreset::SaveEditPreset(char* banque, char* auteur, char* type, char* genre, char* feeling,
                                 char* projet, char* nom, int favori)
{
    const int numero = Numero(presetSelectionne);
    if (presetSelectionne < 0 || numero < 0) return;
    interface->ChangeNomChamp(typeAffiche, banque, auteur, type, genre, feeling, projet, nom, favori, numero);
    InitTablePreset(typeAffiche);
}

void CViewPreset::SaveAsEditPreset(char* banque, char* auteur, char* type, char* genre, char* feeling,
                                   char* projet, char* nom)
{
    const int numero = Numero(presetSelectionne);
    if (presetSelectionne < 0 || numero < 0) return;
    const int copie = interface->DuplicatePreset(typeAffiche, numero);
    // A failed duplication leaves nothing to re-tag (the source must not be re-tagged in its place).
    if (copie >= 0)
        interface->ChangeNomChamp(typeAffiche, banque, auteur, type, genre, feeling, projet, nom, 0, copie);
    InitTablePreset(typeAffiche);
}

void CViewPreset::MakeFavori(int favori)
{
    const int numero = Numero(presetSelectionne);
    if (presetSelectionne < 0 || numero < 0) return;
    interface->ChangeNomChamp(typeAffiche, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              favori, numero);
    InitListePreset();
}

void CViewPreset::MakeFavoriMultiple(int favori)
{
    const std::vector<int> aMarquer = coches;
    for (std::size_t i = 0; i < aMarquer.size() && i < numeros.size(); ++i)
        if (aMarquer[i])
            interface->ChangeNomChamp(typeAffiche, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, favori, numeros[i]);
    InitListePreset();
}

void CViewPreset::ExportSelectedPreset(char* chemin, char* nomFichier)
{
    if (chemin == nullptr || strnlen(chemin, kTailleChemin) >= static_cast<std::size_t>(kTailleChemin))
        return;
    for (std::size_t i = 0; i < coches.size() && i < numeros.size(); ++i)
        coches[i] = coches[i] ? numeros[i] : 0;
    // The bank is named after the file: sanitised and cut to the library's 63 characters.
    char banque[kTailleChamp] = {};
    CLigneTexte::NettoieTexte(banque, nomFichier ? nomFichier : "", sizeof banque);
    const int code =
        colonneAttente >= 0 && colonneAttente < kNbrColonnes ? sTableIndirection[colonneAttente] : kChampNom;
    auto s = Selections();
    interface->ExportSelectedItem(typeAffiche, chemin, banque, code, s[0], s[1], s[2], s[3], s[4], s[5],
                                  coches.empty() ? nullptr : coches.data(), nombre[kColonnePresets]);
    if (callback) callback->ExportTermine();
    Redessine();
}

char* CViewPreset::GetNomPresetEdit(int depuisEdit)
{
    const int n = static_cast<int>(numeros.size());
    if (depuisEdit)
    {
        if (ligneCourante == -1) return nomNote;
        if (ligneCourante >= 0 && ligneCourante < n)
        {
            std::memcpy(nomNote, Texte(noms, ligneCourante), sizeof nomNote);
            usineNote = usine[static_cast<std::size_t>(ligneCourante)];
            return Texte(noms, ligneCourante);
        }
        return sMultipleName;
    }
    const int ligne = presetSelectionne >= 0 ? presetSelectionne : ligneCourante;
    return ligne >= 0 && ligne < n ? Texte(noms, ligne) : sMultipleName;
}

char* CViewPreset::GetNomChamp(int code, int i)
{
    for (int c = 0; c < kNbrColonnesTag; ++c)
        if (sTableIndirection[c] == code)
        {
            stColonne& col = colonnes[static_cast<std::size_t>(c)];
            if (i + 1 >= 1 && i + 1 < static_cast<int>(col.actives.size())) return Texte(col.textes, i + 1);
        }
    return nullptr;
}

int CViewPreset::GetIndexChamp(int code)
{
    return interface->RetourneIndexChampCourant(typeAffiche, code, -1);
}

int CViewPreset::IsMultiple(int code)
{
    int precedent = -1, changements = 0;
    for (std::size_t i = 0; i < coches.size() && i < numeros.size(); ++i)
        if (coches[i])
        {
            const int v = interface->RetourneIndexChampCourant(typeAffiche, code, numeros[i]);
            if (v != precedent) ++changements;
            precedent = v;
        }
    return changements == 1 ? precedent : -1;
}

int CViewPreset::IsPresetSelected() const
{
    return presetSelectionne >= 0 || plusieursCoches > 0 ? 1 : -1;
}

int CViewPreset::GetFactory() const
{
    if (presetSelectionne >= 0 && presetSelectionne < static_cast<int>(usine.size()))
        return usine[static_cast<std::size_t>(presetSelectionne)];
    return usineNote;
}

int CViewPreset::GetFavori()
{
    if (presetSelectionne < 0) return 0;
    return interface->RetourneIndexChampCourant(typeAffiche, kChampFavori, Numero(presetSelectionne));
}

int CViewPreset::GetNumPresetCourant(int lequel) const
{
    return lequel < 0 ? Numero(ligneCourante) : Numero(presetSelectionne);
}

void CViewPreset::SetCurrentPresetOnly(int drapeau)
{
    courantSeul = drapeau;
    Redessine();
}
