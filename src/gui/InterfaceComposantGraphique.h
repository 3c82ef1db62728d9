// The parameter registry: once per open editor, it records which receivers show which parameter index
// (the widget's tag), in registration order, forwards each plug-in-side update to every receiver of the
// index, answers the editor's hit tests, and holds the GUI proxy and the frame that new widgets default
// to. It also keeps one catalogue of descriptor records per widget kind: GetType<Kind>(i) fills an empty
// catalogue through the virtual CreationType<Kind> (empty here; the editor's catalogue class appends the
// records of its GUI size), then answers record i, or null outside the catalogue. Once filled a catalogue
// never grows, so record addresses stay valid until the registry goes.
//
// It owns neither the receivers (their containers do), nor the proxy, the frame or any bitmap (the bitmap
// cache does). Everything runs on the editor's thread; updates from other threads reach it through the
// editor binding's queue.
#pragma once

#include "gui/TypeAffichageCourbe.h"
#include "gui/TypeAffichageDisplay.h"
#include "gui/TypeAffichageGrid.h"
#include "gui/TypeAffichageNivComp.h"
#include "gui/TypeAffichageStepSeq.h"
#include "gui/TypeAfficheTexte.h"
#include "gui/TypeAnimation.h"
#include "gui/TypeBoutonLineaire.h"
#include "gui/TypeBoutonRotatif.h"
#include "gui/TypeBoutonRotatifDouble.h"
#include "gui/TypeBoutonText.h"
#include "gui/TypeChoix.h"
#include "gui/TypeClavier.h"
#include "gui/TypeClavierNouveau.h"
#include "gui/TypeComposant2D.h"
#include "gui/TypeKick.h"
#include "gui/TypeLed.h"
#include "gui/TypeMatriceSwitch.h"
#include "gui/TypeMatriceSwitchNouvelle.h"
#include "gui/TypePopUp.h"
#include "gui/TypeSwitch.h"
#include "gui/TypeSwitchXPos.h"
#include "gui/TypeVuMetre.h"
#include "gui/TypeVuMetreAiguille.h"
#include "gui/TypeVuMetreMulti.h"

#include <functional>
#include <map>
#include <vector>

namespace VSTGUI
{
class CFrame;
class CView;
class CViewContainer;
class IControlListener;
} // namespace VSTGUI

class CLed;
class CBoutonText;
class CAnimationHorizontale;
class CBoutonLineaire;
class CBoutonRotatifDouble;
class CMatriceSwitch;
class CComposant2D;
class CAffichageDisplay;
class CMatriceSwitchNouvelle;
class CAffichageStepSeq;
class CAffichageNivComp;
class CAffichageGrid;

class CBoutonRotatif;
class CSwitch;
class CSwitchXPos;
class CKick;
class CPopUp;
class CElementClavierNouveau;
// the classic keyboard, meters and curve display
class CElementClavier;
class CVuMetre;
class CVuMetreMulti;
class CVuMetreAiguille;
class CAffichageCourbe;
class CChoix;
class CAfficheTexte;
class CEditTexte;
class CInterfaceEffetVst;
class CReceptionMiseAJourComposant;

class CInterfaceComposantGraphique
{
public:
    explicit CInterfaceComposantGraphique(VSTGUI::CFrame* frame) : parentDefaut(frame) {}
    CInterfaceComposantGraphique(const CInterfaceComposantGraphique&) = delete;
    CInterfaceComposantGraphique& operator=(const CInterfaceComposantGraphique&) = delete;

    // Catalogue hooks, called by GetType<Kind> while the kind's catalogue is empty.
    virtual void CreationTypeBoutonLineaire() {}
    virtual void CreationTypeBoutonText() {}
    virtual void CreationTypeBoutonRotatif() {}
    virtual void CreationTypeBoutonRotatifDouble() {}
    virtual void CreationTypeSwitch() {}
    virtual void CreationTypeSwitchXPos() {}
    virtual void CreationTypeLed() {}
    virtual void CreationTypeKick() {}
    virtual void CreationTypeComposant2D() {}
    virtual void CreationTypeAffichageCourbe() {}
    virtual void CreationTypeAffichageNivComp() {}
    virtual void CreationTypeAffichageGrid() {}
    virtual void CreationTypeAffichageStepSeq() {}
    virtual void CreationTypeChoix() {}
    virtual void CreationTypeAfficheTexte() {}
    virtual void CreationTypePopUp() {}
    virtual void CreationTypeAnimation() {}
    virtual void CreationTypeClavierNouveau() {}
    virtual void CreationTypeClavier() {}
    virtual void CreationTypeMatriceSwitch() {}
    virtual void CreationTypeMatriceSwitchNouvelle() {}
    virtual void CreationTypeVuMetre() {}
    virtual void CreationTypeVuMetreMulti() {}
    virtual void CreationTypeVuMetreAiguille() {}
    virtual void CreationTypeDisplay() {}

    // Releases the widgets still hidden (out of every container, so no container releases them).
    virtual ~CInterfaceComposantGraphique();

    // Broadcasts: every receiver of the index, in registration order.
    virtual char* getCurrentItem(int index); // the first non-null GetItemName
    virtual void MiseAjourComposantGraphique(int index, float valeur);
    virtual void ChangementTypeComposantGraphique(int index, long type);
    virtual void AddRemoveComposant(int index, int affiche);
    virtual void MiseAJourClavier(int index, int note, int etat);
    virtual void MiseAJourLimiteClavier(int index, int noteBasse, int noteHaute);
    virtual void MiseAJourMenuSousMenu(int index, float valeur, float sousValeur);
    virtual void MiseAJourMenuSousMenu2(int index, float valeur, float sousValeur, float sousSousValeur);
    virtual void MiseAJourEnableMenu(int index, float entree, int actif); // the index is not passed on
    // Hit tests: the first answer other than -1, by ascending index then registration order.
    virtual int GetIndexVST(int x, int y);
    // The same among the receivers that `retenu` keeps.
    int GetIndexVSTParmi(int x, int y, const std::function<bool(CReceptionMiseAJourComposant&)>& retenu);
    // The view's tag when it is a mouse-enabled control with a listener, else -1 (the point is not used).
    virtual int GetViewIndexVST(VSTGUI::CView* vue, int x, int y);
    virtual void SetMouseComposantGraphique(int index, int actif);

    // Record accessors: record i of the kind, null when the catalogue holds no record i.
    virtual CTypeBoutonLineaire* GetTypeBoutonLineaire(int i);
    virtual CTypeBoutonRotatif* GetTypeBoutonRotatif(int i);
    virtual CTypeBoutonRotatifDouble* GetTypeBoutonRotatifDouble(int i);
    virtual CTypeBoutonText* GetTypeBoutonText(int i);
    virtual CTypeSwitch* GetTypeSwitch(int i);
    virtual CTypeSwitchXPos* GetTypeSwitchXPos(int i);
    virtual CTypeLed* GetTypeLed(int i);
    virtual CTypeKick* GetTypeKick(int i);
    virtual CTypeComposant2D* GetTypeComposant2D(int i);
    virtual CTypeAffichageCourbe* GetTypeAffichageCourbe(int i);
    virtual CTypeAffichageNivComp* GetTypeAffichageNivComp(int i);
    virtual CTypeAffichageGrid* GetTypeAffichageGrid(int i);
    virtual CTypeAffichageStepSeq* GetTypeAffichageStepSeq(int i);
    virtual CTypeChoix* GetTypeChoix(int i);
    virtual CTypeAfficheTexte* GetTypeAfficheTexte(int i);
    virtual CTypePopUp* GetTypePopUp(int i);
    virtual CTypeAnimation* GetTypeAnimation(int i);
    virtual CTypeClavier* GetTypeClavier(int i);
    virtual CTypeClavierNouveau* GetTypeClavierNouveau(int i);
    virtual CTypeMatriceSwitch* GetTypeMatriceSwitch(int i);
    virtual CTypeMatriceSwitchNouvelle* GetTypeMatriceSwitchNouvelle(int i);
    virtual CTypeVuMetre* GetTypeVuMetre(int i);
    virtual CTypeVuMetreMulti* GetTypeVuMetreMulti(int i);
    virtual CTypeVuMetreAiguille* GetTypeVuMetreAiguille(int i);
    virtual CTypeAffichageDisplay* GetTypeDisplay(int i);

    void setInterfaceEffetVst(CInterfaceEffetVst* interface) { proxy = interface; }
    CInterfaceEffetVst* getInterfaceEffetVst() const { return proxy; }
    VSTGUI::CFrame* GetParentDefaut() const { return parentDefaut; }

    void addParameterListener(int index, CReceptionMiseAJourComposant* recepteur);
    void removeParameterListener(int index, CReceptionMiseAJourComposant* recepteur);
    // A widget taken out of its container is held here until it goes back or the registry goes.
    void RetientCache(VSTGUI::CView* vue);
    void OublieCache(VSTGUI::CView* vue);

    // Factory entries of the kinds outside the player's panels (InterfaceComposantGraphiqueFabrique.cpp),
    // built in the same steps as the panel entries below.
    CLed* InitLed(long x, long y, long tag, long type, VSTGUI::IControlListener* ecouteur,
                  VSTGUI::CViewContainer* conteneur);
    CBoutonText* InitBoutonText(long x, long y, long tag, long type, int offsetX, int offsetY,
                                VSTGUI::IControlListener* ecouteur, VSTGUI::CViewContainer* conteneur);
    CBoutonLineaire* InitBoutonLineaire(long x, long y, long tag, long type, int offsetX, int offsetY,
                                        VSTGUI::IControlListener* ecouteur,
                                        VSTGUI::CViewContainer* conteneur);
    // One widget registered under both tags, the outer one first.
    CBoutonRotatifDouble* InitBoutonRotatifDouble(long x, long y, long tagExterieur, long tagInterieur,
                                                  long type, int offsetX, int offsetY,
                                                  VSTGUI::IControlListener* ecouteur,
                                                  VSTGUI::CViewContainer* conteneur);
    CMatriceSwitch* InitMatriceSwitch(long x, long y, long tag, long type, VSTGUI::IControlListener* ecouteur,
                                      VSTGUI::CViewContainer* conteneur);
    // No listener: the animation reports nothing.
    CAnimationHorizontale* InitAnimation(long x, long y, long tag, long type,
                                         VSTGUI::CViewContainer* conteneur);

    // The position pad and the curve/spectrum display (InterfaceComposantGraphiquePadSpectre.cpp): both
    // transparent, sized by their record, in the container or the default parent; the display takes no
    // place in the frame, so its offsets change nothing.
    CComposant2D* InitComposant2D(long x, long y, long tag, long type, VSTGUI::IControlListener* ecouteur,
                                  VSTGUI::CViewContainer* conteneur);
    CAffichageDisplay* InitDisplay(long x, long y, long tag, long type, int offsetX, int offsetY,
                                   VSTGUI::IControlListener* ecouteur, VSTGUI::CViewContainer* conteneur);
    // Factory entries of the second matrix, step, compressor and grid displays
    // (InterfaceComposantGraphiqueAffichages.cpp), in the same steps; none takes offsets.
    CMatriceSwitchNouvelle* InitMatriceSwitchNouvelle(long x, long y, long tag, long type,
                                                      VSTGUI::IControlListener* ecouteur,
                                                      VSTGUI::CViewContainer* conteneur);
    CAffichageStepSeq* InitAffichageStepSeq(long x, long y, long tag, long type,
                                            VSTGUI::IControlListener* ecouteur,
                                            VSTGUI::CViewContainer* conteneur);
    CAffichageNivComp* InitAffichageNivComp(long x, long y, long tag, long type,
                                            VSTGUI::IControlListener* ecouteur,
                                            VSTGUI::CViewContainer* conteneur);
    CAffichageGrid* InitAffichageGrid(long x, long y, long tag, long type, VSTGUI::IControlListener* ecouteur,
                                      VSTGUI::CViewContainer* conteneur);

    // Factory entries (InterfaceComposantGraphiqueFabrique.cpp): each builds one widget from record `type`
    // of its kind at (x, y) in the container (null: the default parent), registers it under `tag` and
    // returns it; a record index outside the catalogue builds nothing and returns null. With a container,
    // offsetX and offsetY place it in the frame, for hit tests.
    CBoutonRotatif* InitBoutonRotatif(long x, long y, long tag, long type, int offsetX, int offsetY,
                                      VSTGUI::IControlListener* ecouteur, VSTGUI::CViewContainer* conteneur);
    CSwitch* InitSwitch(long x, long y, long tag, long type, int offsetX, int offsetY,
                        VSTGUI::IControlListener* ecouteur, VSTGUI::CViewContainer* conteneur);
    CSwitchXPos* InitSwitchXPos(long x, long y, long tag, long type, int offsetX, int offsetY,
                                VSTGUI::IControlListener* ecouteur, VSTGUI::CViewContainer* conteneur);
    // rapporteIndex 0: the kick never answers the editor's hit test.
    CKick* InitKick(long x, long y, int rapporteIndex, long tag, long type, int offsetX, int offsetY,
                    VSTGUI::IControlListener* ecouteur, VSTGUI::CViewContainer* conteneur);
    CPopUp* InitPopUp(long x, long y, long tag, long type, VSTGUI::CViewContainer* conteneur);
    CElementClavierNouveau* InitClavierNouveau(long x, long y, long tag, long type,
                                               VSTGUI::IControlListener* ecouteur,
                                               VSTGUI::CViewContainer* conteneur);
    // The classic keyboard, meters and curve display (InterfaceComposantGraphiqueMesures.cpp): no
    // panel of the player builds them. Each is sized from its record (the meters from their background,
    // exactly), added to the container (null: the default parent) and registered under `tag`; a record
    // index outside the catalogue, or a record without the background a meter needs, builds nothing.
    CElementClavier* InitClavier(long x, long y, long tag, long type, VSTGUI::IControlListener* ecouteur,
                                 VSTGUI::CViewContainer* conteneur);
    CVuMetre* InitVuMetre(long x, long y, long tag, long type, VSTGUI::IControlListener* ecouteur,
                          VSTGUI::CViewContainer* conteneur);
    CVuMetreMulti* InitVuMetreMulti(long x, long y, long tag, long type, VSTGUI::IControlListener* ecouteur,
                                    VSTGUI::CViewContainer* conteneur);
    CVuMetreAiguille* InitVuMetreAiguille(long x, long y, long tag, long type,
                                          VSTGUI::IControlListener* ecouteur,
                                          VSTGUI::CViewContainer* conteneur);
    CAffichageCourbe* InitAffichageCourbe(long x, long y, long tag, long type,
                                          VSTGUI::IControlListener* ecouteur,
                                          VSTGUI::CViewContainer* conteneur);
    // The menu gets the `nombre` entries (enabled; "-" is a separator) and the plug-in's current value.
    CChoix* InitChoix(long x, long y, long tag, long type, long nombre, char** entrees,
                      VSTGUI::IControlListener* ecouteur, VSTGUI::CViewContainer* conteneur);
    CEditTexte* InitEditTexte(long x, long y, long tag, long type, VSTGUI::IControlListener* ecouteur,
                              VSTGUI::CViewContainer* conteneur);
    CAfficheTexte* InitAfficheTexte(long x, long y, long tag, long type, VSTGUI::IControlListener* ecouteur,
                                    VSTGUI::CViewContainer* conteneur);

protected:
    std::multimap<int, CReceptionMiseAJourComposant*> recepteurs;
    CInterfaceEffetVst* proxy = nullptr;
    VSTGUI::CFrame* parentDefaut;
    std::vector<VSTGUI::CView*> caches;

    // The catalogues, filled by the subclass's hooks.
    std::vector<CTypeBoutonLineaire> listeBoutonLineaire;
    std::vector<CTypeBoutonRotatifDouble> listeBoutonRotatifDouble;
    std::vector<CTypeBoutonRotatif> listeBoutonRotatif;
    std::vector<CTypeBoutonText> listeBoutonText;
    std::vector<CTypeSwitch> listeSwitch;
    std::vector<CTypeSwitchXPos> listeSwitchXPos;
    std::vector<CTypeLed> listeLed;
    std::vector<CTypeKick> listeKick;
    std::vector<CTypeComposant2D> listeComposant2D;
    std::vector<CTypeAffichageCourbe> listeAffichageCourbe;
    std::vector<CTypeAffichageNivComp> listeAffichageNivComp;
    std::vector<CTypeAffichageGrid> listeAffichageGrid;
    std::vector<CTypeAffichageStepSeq> listeAffichageStepSeq;
    std::vector<CTypeChoix> listeChoix;
    std::vector<CTypeAfficheTexte> listeAfficheTexte;
    std::vector<CTypePopUp> listePopUp;
    std::vector<CTypeAnimation> listeAnimation;
    std::vector<CTypeClavier> listeClavier;
    std::vector<CTypeClavierNouveau> listeClavierNouveau;
    std::vector<CTypeMatriceSwitch> listeMatriceSwitch;
    std::vector<CTypeMatriceSwitchNouvelle> listeMatriceSwitchNouvelle;
    std::vector<CTypeVuMetre> listeVuMetre;
    std::vector<CTypeVuMetreMulti> listeVuMetreMulti;
    std::vector<CTypeVuMetreAiguille> listeVuMetreAiguille;
    std::vector<CTypeAffichageDisplay> listeDisplay;

private:
    template <typename Type>
    Type* Acces(std::vector<Type>& liste, void (CInterfaceComposantGraphique::*creation)(), int i);
    template <typename Action> void Diffuse(int index, Action&& action);
    // The common steps of the factory entries: place, build, add to the parent, register.
    template <typename Widget, typename Desc, typename Construit>
    Widget* Pose(Desc* desc, long x, long y, long tag, int offsetX, int offsetY,
                 VSTGUI::CViewContainer* conteneur, Construit&& construit);
};
