#include "gui/MessageDialogue.h"

#include <algorithm>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/ctextlabel.h>
#include <vstgui/lib/events.h>

using namespace VSTGUI;

namespace
{
constexpr CCoord kLargeurMax = 460;
constexpr CCoord kHauteur = 56;
constexpr CCoord kMarge = 10;
const CColor kVoile(0, 0, 0, 120);
const CColor kFond(36, 36, 40, 255);
const CColor kCadre(200, 200, 200, 255);
} // namespace

CMessageDialogue::CMessageDialogue(const CRect& taille, const CRect& boite, const char* texte)
    : CViewContainer(taille), texte(texte ? texte : "")
{
    setBackgroundColor(kVoile);
    auto* etiquette = new CTextLabel(boite, UTF8String(this->texte));
    etiquette->setBackColor(kFond);
    etiquette->setFrameColor(kCadre);
    etiquette->setFontColor(kWhiteCColor);
    etiquette->setMouseEnabled(false);
    addView(etiquette);
}

void CMessageDialogue::Affiche(CFrame* frame, const char* texte)
{
    if (!frame) return;
    if (CMessageDialogue* ancien = Courant(frame)) frame->removeView(ancien);
    CRect taille = frame->getViewSize();
    taille.originize();
    const CCoord largeur = std::min(kLargeurMax, taille.getWidth() - 2 * kMarge);
    CRect boite(0, 0, largeur, kHauteur);
    boite.centerInside(taille);
    frame->addView(new CMessageDialogue(taille, boite, texte));
}

CMessageDialogue* CMessageDialogue::Courant(CFrame* frame)
{
    for (uint32_t i = 0; frame && i < frame->getNbViews(); ++i)
        if (auto* m = dynamic_cast<CMessageDialogue*>(frame->getView(i))) return m;
    return nullptr;
}

void CMessageDialogue::onMouseDownEvent(MouseDownEvent& evenement)
{
    evenement.consumed = true;
    auto moi = shared(this);
    if (CFrame* frame = getFrame())
        frame->doAfterEventProcessing(
            [moi]()
            {
                if (auto* parent = moi->getParentView()) parent->asViewContainer()->removeView(moi);
            });
}
