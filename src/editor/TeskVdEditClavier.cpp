// The keys of the editor's own window. Some hosts deliver no effEditKeyDown, but the editor's X11 window
// receives the keys while it has the focus and VSTGUI's frame hands them to its keyboard hooks: the
// preset-stepping keys (Up and Down) are taken there as effEditKeyDown takes them. Both ways follow one
// rule: a menu on screen and a text field with the focus keep their keys. A press that reaches the editor
// both ways counts once.
#include "editor/TeskVdEdit.h"

#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
// A key delivered by the other way within this many idles is the same press.
constexpr int kIdlesAppariement = 4;
} // namespace

bool TeskVdEdit::ToucheDejaRecue(int source, int touche)
{
    if (source < 0 || source >= kNbrSourcesTouche) return false;
    stToucheRecue& autre = mTouchesRecues[1 - source];
    if (autre.touche == touche && mIdlesClavier - autre.idle <= kIdlesAppariement)
    {
        autre.touche = -1;
        return true;
    }
    mTouchesRecues[source] = {touche, mIdlesClavier};
    return false;
}

bool TeskVdEdit::ClavierPris() const
{
    return frame &&
           (frame->getModalView() != nullptr || dynamic_cast<CTextEdit*>(frame->getFocusView()) != nullptr);
}

bool TeskVdEdit::TransmetAuFrame(VstInt32 caractere, VstInt32 touche, float modificateurs)
{
    // The frame's keyboard hook sees the key again: it must neither pair it nor step with it.
    const bool dansCrochet = mDansCrochet;
    mDansCrochet = true;
    const bool pris = AEffGUIEditor::onKeyDown(caractere, touche, modificateurs);
    mDansCrochet = dansCrochet;
    return pris;
}

void TeskVdEdit::ToucheFenetre(KeyboardEvent& evenement)
{
    if (mDansCrochet || evenement.type != EventType::KeyDown || !evenement.modifiers.empty()) return;
    if (evenement.virt != VirtualKey::Up && evenement.virt != VirtualKey::Down) return;
    if (!Actif() || !frame) return;
    // The pairing comes first, so that a press that a menu, the field or the browser took from the window
    // does not reach them a second time through effEditKeyDown, nor the other way round.
    const auto touche = static_cast<VstInt32>(evenement.virt);
    if (ToucheDejaRecue(kSourceFenetre, touche))
    {
        evenement.consumed = true;
        return;
    }
    if (mBrowserOuvert || ClavierPris()) return;
    evenement.consumed = true;
    mDansCrochet = true;
    onKeyDown(0, touche, 0.0f);
    mDansCrochet = false;
}
