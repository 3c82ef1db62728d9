#include "editor/TeskVdEdit.h"

#include "gui/GestionBitMap.h"
#include "platform/vst/AudioEffect.h"

#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/cbuttons.h>
#include <vstgui/lib/controls/cknob.h>
#include <vstgui/lib/controls/ctextlabel.h>

using namespace VSTGUI;

namespace
{
constexpr int kIdFond = 40000;
// The rotary knob's filmstrip at GUI size 2, its frames and size.
constexpr int kIdBouton = 20003;
constexpr int kFramesBouton = 65;
// The help switch's two-frame strip, shared by every size.
constexpr int kIdSwitch = 9001;

// The eight macro knobs of the player panel: parameters 0 to 7, in two rows of four columns.
constexpr int kNbrMacros = 8;
constexpr int kMacroX[] = {414, 554, 695, 834};
constexpr int kMacroY[] = {50, 86};
constexpr int kSwitchX = 956;
constexpr CCoord kTitreX = 30;
constexpr CCoord kTitreY = 280;
constexpr CCoord kTitreLargeur = 300;
constexpr CCoord kTitreHauteur = 20;
constexpr int kTagSansParametre = -1;
} // namespace

TeskVdEdit::TeskVdEdit(AudioEffect* effet, int tailleGui) : AEffGUIEditor(effet), mTailleGui(tailleGui)
{
    CGestionBitMap::EnregistrementInstance();
    mFond = CGestionBitMap::getBitmap(kIdFond, 0, 0);
    rect.left = 0;
    rect.top = 0;
    rect.right = static_cast<VstInt16>(mFond->getWidth());
    rect.bottom = static_cast<VstInt16>(mFond->getHeight());
}

TeskVdEdit::~TeskVdEdit()
{
    FermeturePourFin();
    CGestionBitMap::LiberationInstance();
}

void TeskVdEdit::ConstructionPanneauTest(CFrame* frame, IControlListener* ecouteur, AudioEffect* effet)
{
    CBitmap* fond = CGestionBitMap::getBitmap(kIdFond, 0, 0);
    frame->setBackground(fond);
    CBitmap* bande = CGestionBitMap::getBitmap(kIdBouton, 0, 0);
    const CCoord largeur = bande->getWidth();
    const CCoord hauteur = bande->getHeight() / kFramesBouton;
    for (int i = 0; i < kNbrMacros; ++i)
    {
        const CPoint coin(kMacroX[i / 2], kMacroY[i % 2]);
        auto* bouton =
            new CAnimKnob(CRect(coin, CPoint(largeur, hauteur)), ecouteur, i, kFramesBouton, hauteur, bande);
        if (effet) bouton->setValue(effet->getParameter(i));
        frame->addView(bouton);
    }
    CBitmap* interrupteur = CGestionBitMap::getBitmap(kIdSwitch, 0, 0);
    frame->addView(new COnOffButton(
        CRect(CPoint(kSwitchX, 0), CPoint(interrupteur->getWidth(), interrupteur->getHeight() / 2)), ecouteur,
        kTagSansParametre, interrupteur));
    auto* titre = new CTextLabel(CRect(CPoint(kTitreX, kTitreY), CPoint(kTitreLargeur, kTitreHauteur)),
                                 "morvEX II player - test panel");
    titre->setTransparency(true);
    titre->setFontColor(kWhiteCColor);
    frame->addView(titre);
}

bool TeskVdEdit::open(void* ptr)
{
    if (!AEffGUIEditor::open(ptr)) return false;
    ConstructionPanneauTest(frame, this, effect);
    return true;
}

void TeskVdEdit::close()
{
    if (!frame) return;
    TermineEditionTexte();
    AEffGUIEditor::close();
}

void TeskVdEdit::valueChanged(CControl* controle)
{
    if (effect && controle && controle->getTag() >= 0)
        effect->setParameterAutomated(controle->getTag(), controle->getValue());
}
