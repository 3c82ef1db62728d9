// What the catalogue tests share: VSTGUI and the bitmap cache held for the test, a catalogue at a chosen
// GUI size, and the checks of a record's bitmap: the picture cached under the id the size gives, and at
// the small size the generated file of that id at the manifest's size.
#pragma once

#include "../gui/EnvironnementGui.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/ManifesteArtwork.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vstgui/lib/cbitmap.h>

class FixtureCatalogue : public GuiFixture
{
protected:
    static constexpr double kFacteurs[] = {1.0, 6.0 / 7.0, 5.0 / 7.0};
    static constexpr int kModes[] = {0, 1, 2};

    static std::unique_ptr<CTeskVdInterfaceGUI> Cree(int mode)
    {
        auto c = std::make_unique<CTeskVdInterfaceGUI>(nullptr);
        c->setTypeGUI(mode, mode >= 0 && mode <= 2 ? kFacteurs[mode] : 1.0);
        return c;
    }

    // The id of full-size id `id` at `mode`, unless the row fetches it as it stands.
    static int IdA(int id, int mode, bool direct = false)
    {
        if (direct || id >= 8000) return id;
        return mode == 1 ? id + 10000 : mode == 2 ? id + 20000 : id;
    }

    // The record's bitmap is the one cached under `id` (mapped at `mode`), or null for -1.
    static void VerifieImage(VSTGUI::CBitmap* bitmap, int id, int mode, bool direct = false)
    {
        if (id < 0)
        {
            EXPECT_EQ(bitmap, nullptr);
            return;
        }
        const int attendu = IdA(id, mode, direct);
        SCOPED_TRACE(attendu);
        EXPECT_EQ(bitmap, CGestionBitMap::getBitmap(attendu, 0, 0));
        if (mode != 2) return;
        // the small size is the one the artwork is drawn for: the file is there, at the manifest's size
        const CManifesteArtwork::Entree* e = CManifesteArtwork::Cherche(attendu);
        ASSERT_NE(e, nullptr);
        char nom[32];
        std::snprintf(nom, sizeof nom, "bmp%05d.png", attendu);
        EXPECT_TRUE(std::filesystem::exists(std::string(MORVEX_RESSOURCES) + nom));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->getWidth(), e->largeur);
        EXPECT_EQ(bitmap->getHeight(), e->hauteur);
    }
};
