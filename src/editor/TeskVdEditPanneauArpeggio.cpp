// The arpeggio panel (octaves, pattern type, steps, the chord-sequence field, swing, gate and the
// keyboard's play settings), which open never builds, and the chord-sequence text the plug-in reads back
// after an accepted edit of field 295, which is live in every configuration.
#include "editor/PanneauxSequenceur.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/Choix.h"
#include "state/IndexParametres.h"

#include <cstring>
#include <iterator>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using namespace PanneauxSequenceur;

void TeskVdEdit::ConstructionArpeggio()
{
    if (!mFabrique || !mInterface) return;
    LiberePanneau(mPanneauArpeggio);
    mPanneauArpeggio = NouveauPanneau(kIdFondArpeggio);
    // One widget at a time: each one's set-up follows its creation.
    for (const stWidget& w : kWidgetsArpeggio)
    {
        CControl* c = nullptr;
        ConstruitWidgetsPanneau(&w, 1, mPanneauArpeggio, false, &c);
        if (w.tag == kARP_CHORD_SEQUENCE) MiseAjourComposantGraphique(kARP_CHORD_SEQUENCE, 0.0f);
        RemplitMenuPanneau(dynamic_cast<CChoix*>(c));
    }
    mPanneauArpeggioAffiche = 0;
}

void TeskVdEdit::LectureSequenceArpeggio(char* out)
{
    if (!out || !mOuvert.load()) return;
    std::memcpy(out, mSequenceArp, kTailleSequenceArp);
    out[kTailleSequenceArp - 1] = 0;
}
