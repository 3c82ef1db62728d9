// Draws the editor's test panel headless from a bundle's resources into a PNG.
//   panneau RESOURCES_FOLDER OUT.png
#include "editor/TeskVdEdit.h"
#include "gui/GestionBitMap.h"
#include "gui/PlateformeGui.h"
#include "harnais/HarnaisGui.h"

#include <cstdio>
#include <vstgui/lib/cframe.h>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: panneau RESOURCES_FOLDER OUT.png\n");
        return 2;
    }
    Harnais::Installe();
    CPlateformeGui::RemplaceCheminRessources(argv[1]);
    CPlateformeGui::Acquiert();
    CGestionBitMap::EnregistrementInstance();
    int resultat = 1;
    {
        VSTGUI::CBitmap* fond = CGestionBitMap::getBitmap(40000, 0, 0);
        auto* frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, fond->getWidth(), fond->getHeight()), nullptr);
        TeskVdEdit::ConstructionPanneauTest(frame, nullptr, nullptr);
        if (Harnais::OuvreHeadless(frame))
        {
            auto image = Harnais::Dessine(frame);
            if (image && Harnais::EcritPng(image, argv[2])) resultat = 0;
        }
        frame->close();
    }
    CGestionBitMap::LiberationInstance();
    CPlateformeGui::Relache();
    if (resultat != 0) std::fprintf(stderr, "panneau: cannot draw the panel into %s\n", argv[2]);
    return resultat;
}
