// The multichannel level meter: over its background, one column of 4-pixel segments per channel, 6 pixels
// wide, side by side from 1 pixel inside the left edge, the bottom segment 3 pixels above the column's
// foot. The levels (amplitudes) are asked of the plug-in at every draw (GetMatriceFloat of the tag, one per
// channel), into a buffer zeroed first, so levels the plug-in does not write read as silence. A channel
// lights its segments from the bottom up while its level exceeds their thresholds (the 14-segment scale,
// or the default rule for another count): the top segment with the top picture, the two below it with the
// warning picture, the rest with the normal one; unlit segments leave the background.
//
// It takes no mouse input. Editor thread only; owns its arrays, not the bitmaps.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vector>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CVuMetreMulti : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    static constexpr int kLargeurVoie = 6;
    static constexpr int kHauteurSegment = 4;

    CVuMetreMulti(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                  CInterfaceEffetVst* interface, int nbrVoies, int nbrSegments, VSTGUI::CBitmap* fond,
                  VSTGUI::CBitmap* eteint, VSTGUI::CBitmap* normal, VSTGUI::CBitmap* alerte,
                  VSTGUI::CBitmap* sommet);
    CVuMetreMulti(const CVuMetreMulti&) = default;

    // Reconfigures the meter (size from the background, scales for the count), then reads the levels.
    void ModifVuMetreMulti(int nbrVoies, int nbrSegments, VSTGUI::CBitmap* fond, VSTGUI::CBitmap* eteint,
                           VSTGUI::CBitmap* normal, VSTGUI::CBitmap* alerte, VSTGUI::CBitmap* sommet);

    VSTGUI::CView* newCopy() const override { return new CVuMetreMulti(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    // Marks the meter dirty: the levels come from the plug-in when it draws.
    void MiseAJourComposant(int tag, float valeur) override;

    const std::vector<float>& EchelleDb() const { return echelleDb; }
    const std::vector<float>& Niveaux() const { return niveaux; }
    // How many segments of the channel its last level lights.
    int SegmentsAllumes(int voie) const;
    // The picture of lit segment s: normal, warning or top.
    VSTGUI::CBitmap* ImageSegment(int s) const;

private:
    void LitNiveaux();

    VSTGUI::CRect taille;
    VSTGUI::CBitmap* fond = nullptr;
    VSTGUI::CBitmap* eteint = nullptr; // kept, never drawn
    VSTGUI::CBitmap* normal = nullptr;
    VSTGUI::CBitmap* alerte = nullptr;
    VSTGUI::CBitmap* sommet = nullptr;
    int basColonne = 0;
    int gaucheColonne = 0;
    int origineX;
    int origineY;
    int nbrVoies = 0;
    int nbrSegments = 0;
    std::vector<float> niveaux;
    std::vector<float> echelleDb;
    std::vector<float> echelleAmplitude;
};
