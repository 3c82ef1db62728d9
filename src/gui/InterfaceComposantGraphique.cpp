#include "gui/InterfaceComposantGraphique.h"

#include "gui/ReceptionMiseAJourComposant.h"

#include <algorithm>
#include <vstgui/lib/controls/ccontrol.h>

template <typename Type>
Type* CInterfaceComposantGraphique::Acces(std::vector<Type>& liste,
                                          void (CInterfaceComposantGraphique::*creation)(), int i)
{
    if (liste.empty()) (this->*creation)();
    if (i < 0 || i >= static_cast<int>(liste.size())) return nullptr;
    return &liste[static_cast<std::size_t>(i)];
}

template <typename Action> void CInterfaceComposantGraphique::Diffuse(int index, Action&& action)
{
    const auto [debut, fin] = recepteurs.equal_range(index);
    for (auto it = debut; it != fin; ++it)
        action(*it->second);
}

CInterfaceComposantGraphique::~CInterfaceComposantGraphique()
{
    for (VSTGUI::CView* vue : caches)
        vue->forget();
}

void CInterfaceComposantGraphique::RetientCache(VSTGUI::CView* vue)
{
    if (std::find(caches.begin(), caches.end(), vue) == caches.end()) caches.push_back(vue);
}

void CInterfaceComposantGraphique::OublieCache(VSTGUI::CView* vue)
{
    std::erase(caches, vue);
}

void CInterfaceComposantGraphique::addParameterListener(int index, CReceptionMiseAJourComposant* recepteur)
{
    recepteurs.emplace(index, recepteur); // after the pairs of the same index
}

void CInterfaceComposantGraphique::removeParameterListener(int index, CReceptionMiseAJourComposant* recepteur)
{
    const auto [debut, fin] = recepteurs.equal_range(index);
    for (auto it = debut; it != fin;)
        it = it->second == recepteur ? recepteurs.erase(it) : std::next(it);
}

char* CInterfaceComposantGraphique::getCurrentItem(int index)
{
    const auto [debut, fin] = recepteurs.equal_range(index);
    for (auto it = debut; it != fin; ++it)
        if (char* nom = it->second->GetItemName(index)) return nom;
    return nullptr;
}

void CInterfaceComposantGraphique::MiseAjourComposantGraphique(int index, float valeur)
{
    Diffuse(index, [&](CReceptionMiseAJourComposant& r) { r.MiseAJourComposant(index, valeur); });
}

void CInterfaceComposantGraphique::ChangementTypeComposantGraphique(int index, long type)
{
    Diffuse(index, [&](CReceptionMiseAJourComposant& r) { r.ChangementTypeComposant(index, type); });
}

void CInterfaceComposantGraphique::AddRemoveComposant(int index, int affiche)
{
    Diffuse(index, [&](CReceptionMiseAJourComposant& r) { r.AddRemoveComposant(index, affiche); });
}

void CInterfaceComposantGraphique::MiseAJourClavier(int index, int note, int etat)
{
    Diffuse(index, [&](CReceptionMiseAJourComposant& r) { r.MiseAJourClavier(index, note, etat); });
}

void CInterfaceComposantGraphique::MiseAJourLimiteClavier(int index, int noteBasse, int noteHaute)
{
    Diffuse(index,
            [&](CReceptionMiseAJourComposant& r) { r.MiseAJourLimiteClavier(index, noteBasse, noteHaute); });
}

void CInterfaceComposantGraphique::MiseAJourMenuSousMenu(int index, float valeur, float sousValeur)
{
    Diffuse(index,
            [&](CReceptionMiseAJourComposant& r) { r.MiseAJourMenuSousMenu(index, valeur, sousValeur); });
}

void CInterfaceComposantGraphique::MiseAJourMenuSousMenu2(int index, float valeur, float sousValeur,
                                                          float sousSousValeur)
{
    Diffuse(index, [&](CReceptionMiseAJourComposant& r)
            { r.MiseAJourMenuSousMenu2(index, valeur, sousValeur, sousSousValeur); });
}

void CInterfaceComposantGraphique::MiseAJourEnableMenu(int index, float entree, int actif)
{
    Diffuse(index, [&](CReceptionMiseAJourComposant& r) { r.MiseAJourEnableMenu(entree, actif); });
}

void CInterfaceComposantGraphique::SetMouseComposantGraphique(int index, int actif)
{
    Diffuse(index, [&](CReceptionMiseAJourComposant& r) { r.setMouseActive(index, actif); });
}

int CInterfaceComposantGraphique::GetIndexVST(int x, int y)
{
    for (auto& [index, recepteur] : recepteurs)
        if (const int trouve = recepteur->GetIndexVST(x, y); trouve != -1) return trouve;
    return -1;
}

int CInterfaceComposantGraphique::GetIndexVSTParmi(
    int x, int y, const std::function<bool(CReceptionMiseAJourComposant&)>& retenu)
{
    for (auto& [index, recepteur] : recepteurs)
        if (retenu(*recepteur))
            if (const int trouve = recepteur->GetIndexVST(x, y); trouve != -1) return trouve;
    return -1;
}

int CInterfaceComposantGraphique::GetViewIndexVST(VSTGUI::CView* vue, int, int)
{
    if (!vue || !vue->getMouseEnabled()) return -1;
    auto* controle = dynamic_cast<VSTGUI::CControl*>(vue);
    if (!controle || !controle->getListener()) return -1;
    return controle->getTag();
}

CTypeBoutonLineaire* CInterfaceComposantGraphique::GetTypeBoutonLineaire(int i)
{
    return Acces(listeBoutonLineaire, &CInterfaceComposantGraphique::CreationTypeBoutonLineaire, i);
}

CTypeBoutonRotatif* CInterfaceComposantGraphique::GetTypeBoutonRotatif(int i)
{
    return Acces(listeBoutonRotatif, &CInterfaceComposantGraphique::CreationTypeBoutonRotatif, i);
}

CTypeBoutonRotatifDouble* CInterfaceComposantGraphique::GetTypeBoutonRotatifDouble(int i)
{
    return Acces(listeBoutonRotatifDouble, &CInterfaceComposantGraphique::CreationTypeBoutonRotatifDouble, i);
}

CTypeBoutonText* CInterfaceComposantGraphique::GetTypeBoutonText(int i)
{
    return Acces(listeBoutonText, &CInterfaceComposantGraphique::CreationTypeBoutonText, i);
}

CTypeSwitch* CInterfaceComposantGraphique::GetTypeSwitch(int i)
{
    return Acces(listeSwitch, &CInterfaceComposantGraphique::CreationTypeSwitch, i);
}

CTypeSwitchXPos* CInterfaceComposantGraphique::GetTypeSwitchXPos(int i)
{
    return Acces(listeSwitchXPos, &CInterfaceComposantGraphique::CreationTypeSwitchXPos, i);
}

CTypeLed* CInterfaceComposantGraphique::GetTypeLed(int i)
{
    return Acces(listeLed, &CInterfaceComposantGraphique::CreationTypeLed, i);
}

CTypeKick* CInterfaceComposantGraphique::GetTypeKick(int i)
{
    return Acces(listeKick, &CInterfaceComposantGraphique::CreationTypeKick, i);
}

CTypeComposant2D* CInterfaceComposantGraphique::GetTypeComposant2D(int i)
{
    return Acces(listeComposant2D, &CInterfaceComposantGraphique::CreationTypeComposant2D, i);
}

CTypeAffichageCourbe* CInterfaceComposantGraphique::GetTypeAffichageCourbe(int i)
{
    return Acces(listeAffichageCourbe, &CInterfaceComposantGraphique::CreationTypeAffichageCourbe, i);
}

CTypeAffichageNivComp* CInterfaceComposantGraphique::GetTypeAffichageNivComp(int i)
{
    return Acces(listeAffichageNivComp, &CInterfaceComposantGraphique::CreationTypeAffichageNivComp, i);
}

CTypeAffichageGrid* CInterfaceComposantGraphique::GetTypeAffichageGrid(int i)
{
    return Acces(listeAffichageGrid, &CInterfaceComposantGraphique::CreationTypeAffichageGrid, i);
}

CTypeAffichageStepSeq* CInterfaceComposantGraphique::GetTypeAffichageStepSeq(int i)
{
    return Acces(listeAffichageStepSeq, &CInterfaceComposantGraphique::CreationTypeAffichageStepSeq, i);
}

CTypeChoix* CInterfaceComposantGraphique::GetTypeChoix(int i)
{
    return Acces(listeChoix, &CInterfaceComposantGraphique::CreationTypeChoix, i);
}

CTypeAfficheTexte* CInterfaceComposantGraphique::GetTypeAfficheTexte(int i)
{
    return Acces(listeAfficheTexte, &CInterfaceComposantGraphique::CreationTypeAfficheTexte, i);
}

CTypePopUp* CInterfaceComposantGraphique::GetTypePopUp(int i)
{
    return Acces(listePopUp, &CInterfaceComposantGraphique::CreationTypePopUp, i);
}

CTypeAnimation* CInterfaceComposantGraphique::GetTypeAnimation(int i)
{
    return Acces(listeAnimation, &CInterfaceComposantGraphique::CreationTypeAnimation, i);
}

CTypeClavier* CInterfaceComposantGraphique::GetTypeClavier(int i)
{
    return Acces(listeClavier, &CInterfaceComposantGraphique::CreationTypeClavier, i);
}

CTypeClavierNouveau* CInterfaceComposantGraphique::GetTypeClavierNouveau(int i)
{
    return Acces(listeClavierNouveau, &CInterfaceComposantGraphique::CreationTypeClavierNouveau, i);
}

CTypeMatriceSwitch* CInterfaceComposantGraphique::GetTypeMatriceSwitch(int i)
{
    return Acces(listeMatriceSwitch, &CInterfaceComposantGraphique::CreationTypeMatriceSwitch, i);
}

CTypeMatriceSwitchNouvelle* CInterfaceComposantGraphique::GetTypeMatriceSwitchNouvelle(int i)
{
    return Acces(listeMatriceSwitchNouvelle, &CInterfaceComposantGraphique::CreationTypeMatriceSwitchNouvelle,
                 i);
}

CTypeVuMetre* CInterfaceComposantGraphique::GetTypeVuMetre(int i)
{
    return Acces(listeVuMetre, &CInterfaceComposantGraphique::CreationTypeVuMetre, i);
}

CTypeVuMetreMulti* CInterfaceComposantGraphique::GetTypeVuMetreMulti(int i)
{
    return Acces(listeVuMetreMulti, &CInterfaceComposantGraphique::CreationTypeVuMetreMulti, i);
}

CTypeVuMetreAiguille* CInterfaceComposantGraphique::GetTypeVuMetreAiguille(int i)
{
    return Acces(listeVuMetreAiguille, &CInterfaceComposantGraphique::CreationTypeVuMetreAiguille, i);
}

CTypeAffichageDisplay* CInterfaceComposantGraphique::GetTypeDisplay(int i)
{
    return Acces(listeDisplay, &CInterfaceComposantGraphique::CreationTypeDisplay, i);
}
