// The space panel (the voices' room placement: two microphones and sixteen sources on a 2-D pad) and the
// module panel (each voice's modulation point on a second pad, with its amounts and destinations), and
// the menus of the three panels that take fixed entries. open builds neither panel.
#include "editor/PanneauxSequenceur.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/Choix.h"
#include "gui/Composant2D.h"
#include "gui/GestionBitMap.h"
#include "state/IndexParametres.h"

#include <iterator>
#include <vector>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using namespace PanneauxSequenceur;

namespace
{
constexpr int kSansParametre = -1;
constexpr int kUneFrame = 1;
constexpr int kCliquable = 1;
constexpr int kModePad = CComposant2D::kModePad;
constexpr int kDessineNumeros = 1;
constexpr int kPremierNumeroSpace = 2; // the voices' numbers start after the two microphones
constexpr int kPremierNumeroModule = 0;
// Voices 1 and 2 take the whole picture as their hit area.
bool ToucheEntiere(int voix)
{
    return voix == 1 || voix == 2;
}
} // namespace

CComposant2D* TeskVdEdit::ConstruitPanneauPad(CViewContainer*& panneau, int idFond, const stWidget* widgets,
                                              int nombre, int tagPad)
{
    LiberePanneau(panneau);
    panneau = NouveauPanneau(idFond);
    std::vector<CControl*> construits(static_cast<std::size_t>(nombre));
    ConstruitWidgetsPanneau(widgets, nombre, panneau, false, construits.data());
    CComposant2D* pad = nullptr;
    for (int i = 0; i < nombre; ++i)
    {
        if (widgets[i].genre == kGenreChoix) RemplitMenuPanneau(dynamic_cast<CChoix*>(construits[i]));
        if (widgets[i].tag == tagPad) pad = dynamic_cast<CComposant2D*>(construits[i]);
    }
    return pad;
}

void TeskVdEdit::RemplitMenuPanneau(CChoix* menu)
{
    if (!menu) return;
    for (const stMenu& m : kMenus)
    {
        if (m.tag != menu->getTag()) continue;
        for (int e = 0; e < m.nombre; ++e)
            menu->AjoutMenu(m.entrees[e], 1);
        if (m.courant == kCourantPremier) menu->setCurrent(0, true);
        if (m.courant == kCourantParametre)
            menu->setCurrent(static_cast<int>(mInterface->getParameter(m.tag)), true);
    }
}

void TeskVdEdit::ConstructionSpace()
{
    if (!mFabrique || !mInterface) return;
    mPadSpace = ConstruitPanneauPad(mPanneauSpace, kIdFondSpace, kWidgetsSpace,
                                    static_cast<int>(std::size(kWidgetsSpace)), kPAD_SPACE);
    if (mPadSpace)
    {
        auto image = [this](int id) { return CGestionBitMap::getBitmap(gestionFullReduced(id), 0, 0); };
        mPadSpace->SetDrawNumber(kDessineNumeros, kPremierNumeroSpace);
        for (const stMicro& m : kMicros)
            mPadSpace->AddElement(image(kIdMicro), image(kIdMicro), m.xParametre, kSansParametre,
                                  kANGLE_MICRO, kFramesMicro, m.framesInverses, 0, 0, kCliquable, kModePad);
        for (int v = 0; v < kNbrVoix; ++v)
        {
            const int touche = ToucheEntiere(v) ? 0 : TX(kToucheVoix);
            mPadSpace->AddElement(image(kIdVoix), image(kIdVoixSelection), kPremierXSource + v,
                                  kPremierYSource + v, kSansParametre, kUneFrame, 0, touche,
                                  ToucheEntiere(v) ? 0 : TY(kToucheVoix), kCliquable, kModePad);
        }
        for (int v = 0; v < kNbrVoix; ++v)
            mPadSpace->AddImage3(static_cast<int>(std::size(kMicros)) + v, image(kIdVoixTroisieme));
        mPadSpace->SetTailleTraject(kTailleTrajectoire);
    }
    mPanneauSpaceAffiche = 0;
}

void TeskVdEdit::ConstructionModule1()
{
    if (!mFabrique || !mInterface) return;
    mPadModule = ConstruitPanneauPad(mPanneauModule, kIdFondModule, kWidgetsModule,
                                     static_cast<int>(std::size(kWidgetsModule)), kPAD_MODULE);
    if (mPadModule)
    {
        auto image = [this](int id) { return CGestionBitMap::getBitmap(gestionFullReduced(id), 0, 0); };
        mPadModule->SetDrawNumber(kDessineNumeros, kPremierNumeroModule);
        for (int v = 0; v < kNbrVoix; ++v)
            mPadModule->AddElement(image(kIdVoix), image(kIdVoixSelection), kPremierXModule + v,
                                   kPremierYModule + v, kSansParametre, kUneFrame, 0, TX(kToucheVoix),
                                   TY(kToucheVoix), kCliquable, kModePad);
        for (int v = 0; v < kNbrVoix; ++v)
            mPadModule->AddImage3(v, image(kIdVoixTroisieme));
        mPadModule->SetTailleTraject(kTailleTrajectoire);
    }
    mPanneauModuleAffiche = 0;
}
