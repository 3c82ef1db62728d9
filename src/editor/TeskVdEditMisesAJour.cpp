// The plug-in's pushes into the editor. On the editor's thread they go to the catalogue's registry at
// once; from any other thread they leave a mark (last value, last look, last light) for the next idle.
#include "editor/TablesMenusModulation.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "state/IndexParametres.h"

#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
constexpr int kNbrNotes = 128;
} // namespace

void TeskVdEdit::MiseAjourComposantGraphique(int tag, float valeur)
{
    if (!Actif() || !frame || !mFabrique) return;
    if (!SurFilGui())
    {
        mMarquesValeurs.Envoie(tag, valeur);
        return;
    }
    using namespace TablesMenusModulation;
    const bool source = tag >= kMENU_SOURCE1 && tag <= kMENU_SOURCE2;
    const bool destination = tag >= kMENU_DESTINATION1 && tag <= kMENU2_DESTINATION1_Y;
    if (source || destination)
    {
        const stPosition p =
            source ? Recherche(kRechercheSource, valeur) : Recherche(kRechercheDestination, valeur);
        if (p.sousMenu >= 0)
            mFabrique->MiseAJourMenuSousMenu(tag, static_cast<float>(p.sousMenu),
                                             static_cast<float>(p.entree));
        return;
    }
    if (tag >= kCOURBE_PISTES && tag <= kPISTE_EDITEE_DERNIERE) frame->setDirty(true);
    mFabrique->MiseAjourComposantGraphique(tag, valeur);
}

void TeskVdEdit::ChangementTypeComposant(int tag, int type)
{
    if (!Actif() || !frame || !mFabrique) return;
    if (!SurFilGui())
    {
        mMarquesTypes.Envoie(tag, static_cast<float>(type));
        return;
    }
    mFabrique->ChangementTypeComposantGraphique(tag, type);
    frame->setDirty(true);
}

void TeskVdEdit::AddRemoveComposant(int tag, int affiche)
{
    if (!Actif() || !frame || !mFabrique || !SurFilGui()) return;
    mFabrique->AddRemoveComposant(tag, affiche);
}

void TeskVdEdit::MiseAJourClavier(int tag, int note, int etat)
{
    if (!Actif() || !frame || !mFabrique || note < 0 || note >= kNbrNotes) return;
    if (!SurFilGui())
    {
        mMarquesClavier.Envoie(note, static_cast<float>(etat));
        return;
    }
    mFabrique->MiseAJourClavier(tag, note, etat);
}

int TeskVdEdit::GetIndexVST(int x, int y)
{
    if (!Actif() || !frame || !mFabrique || !SurFilGui()) return -1;
    return mFabrique->GetIndexVST(x, y);
}

int TeskVdEdit::GetViewIndexVST(CView* vue, int x, int y)
{
    if (!Actif() || !frame || !vue || !mFabrique || !SurFilGui()) return -1;
    return mFabrique->GetViewIndexVST(vue, x, y);
}

void TeskVdEdit::MiseAJourModule(float valeur)
{
    if (!Actif() || !frame || !SurFilGui()) return;
    SelectionAffichage(valeur);
    frame->setDirty(true);
}
