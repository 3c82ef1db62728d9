#include "gui/CorrectionBoutonsX11.h"

using namespace VSTGUI;

MouseEventButtonState CCorrectionBoutonsX11::EchangeMilieuDroite(const MouseEventButtonState& etat)
{
    MouseEventButtonState resultat;
    for (MouseButton bouton : {MouseButton::Left, MouseButton::Fourth, MouseButton::Fifth})
        if (etat.has(bouton)) resultat.add(bouton);
    if (etat.has(MouseButton::Middle)) resultat.add(MouseButton::Right);
    if (etat.has(MouseButton::Right)) resultat.add(MouseButton::Middle);
    return resultat;
}

void CCorrectionBoutonsX11::onMouseEvent(MouseEvent& evenement, CFrame*)
{
    if (evenement.type == EventType::MouseMove)
        evenement.buttonState = EchangeMilieuDroite(evenement.buttonState);
}
