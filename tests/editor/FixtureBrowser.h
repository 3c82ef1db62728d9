// The editor opened headless over a fixture library of user presets saved through the plug-in's own
// services: the browser window and the information panel as open builds them, and helpers that select
// presets in the browser view as the mouse does.
#pragma once

#include "FixtureEditeur.h"
#include "commun/EnregistrePreset.h"
#include "editor/ViewContainerDrag.h"
#include "gui/Choix.h"
#include "gui/EditTexte.h"
#include "gui/Kick.h"
#include "presets/vue/ViewPreset.h"
#include "state/IndexParametres.h"

#include <cstring>
#include <string>
#include <vector>

class FixtureBrowser : public FixtureEditeur
{
protected:
    // The editor's field menus in their order: bank, author, style, type, feeling, project.
    enum
    {
        kBanque,
        kAuteur,
        kGenre,
        kTypeTag,
        kFeeling,
        kProjet
    };

    struct stPreset
    {
        const char* nom;
        const char* banque;
        const char* auteur;
    };
    void Enregistre(const std::vector<stPreset>& presets)
    {
        for (const stPreset& p : presets)
            ASSERT_EQ(EnregistrePreset(*plugin, {p.nom, p.banque, p.auteur}), 0) << p.nom;
    }
    // Three banks; Ann made presets in two of them.
    void Bibliotheque()
    {
        Enregistre({{"Warm Pad", "Pads", "Ann"},
                    {"Glass Pad", "Pads", "Bob"},
                    {"Solo Lead", "Leads", "Ann"},
                    {"Deep Bass", "Basses", "Ann"},
                    {"Sub Bass", "Basses", "Cid"}});
    }
    CViewPreset* Vue() const { return editeur->VuePreset(); }
    // Selects presets in the view by name: a plain click on the first, Control-clicks on the others.
    void Selectionne(std::initializer_list<const char*> noms, bool doubleClic = false)
    {
        CViewPreset* v = Vue();
        bool premier = true;
        for (const char* nom : noms)
        {
            int index = -1;
            for (int i = 0; i < v->getNbrItem(CViewPreset::kColonnePresets); ++i)
                if (std::strcmp(v->NomPreset(i), nom) == 0) index = i;
            ASSERT_GE(index, 0) << nom;
            const auto& g = v->Geometrie();
            VSTGUI::CPoint p(g.x0 + CViewPreset::kColonnePresets * (g.largeurColonne + g.ecart) +
                                 g.largeurPreset / 2,
                             g.y0 + (index - v->Defilement(CViewPreset::kColonnePresets)) * g.hauteurLigne +
                                 g.hauteurLigne / 2);
            VSTGUI::CButtonState b(VSTGUI::kLButton | (premier ? 0 : VSTGUI::kControl) |
                                   (doubleClic ? VSTGUI::kDoubleClick : 0));
            v->onMouseDown(p, b);
            v->onMouseUp(p, b);
            premier = false;
        }
    }
    // A click on "All" of a tag column: no preset stays selected.
    void ClicTous()
    {
        const auto& g = Vue()->Geometrie();
        VSTGUI::CPoint p(g.x0 + g.largeurColonne / 2, g.y0 + g.hauteurLigne / 2);
        VSTGUI::CButtonState b(VSTGUI::kLButton);
        Vue()->onMouseDown(p, b);
        Vue()->onMouseUp(p, b);
    }
    // The entries of a menu: caption and enabled flag.
    static std::vector<std::pair<std::string, bool>> Entrees(CChoix* menu)
    {
        std::vector<std::pair<std::string, bool>> r;
        for (int i = 0; menu && i < menu->getNbEntries(); ++i)
            r.emplace_back(menu->getEntry(i)->getTitle().getString(), menu->getEntry(i)->isEnabled());
        return r;
    }
    // The position of a value in the library's list of a field, -1 when it is not there.
    int Position(int code, const char* valeur)
    {
        char t[128];
        for (int i = 0; i < plugin->RetourneNbrListeChamp(kTypePreset, code); ++i)
        {
            plugin->RetourneNomListeChamp(kTypePreset, code, t, i);
            if (std::strcmp(t, valeur) == 0) return i;
        }
        return -1;
    }
    // The save buttons attached to the browser window, by look: 18, 22, 24, 25, 23.
    std::vector<int> SavesAttaches() const
    {
        static constexpr int kLooks[] = {18, 22, 24, 25, 23};
        std::vector<int> r;
        for (int b = 0; b < 5; ++b)
            if (editeur->BoutonSaveAffiche(b))
            {
                EXPECT_TRUE(editeur->FenetreBrowser()->isChild(editeur->BoutonSave(b)));
                r.push_back(kLooks[b]);
            }
            else
                EXPECT_FALSE(editeur->FenetreBrowser()->isChild(editeur->BoutonSave(b)));
        return r;
    }
    // The two modes are exclusive: setting either one selects it; then the plug-in's push to the editor.
    void Mode(int programme)
    {
        const int index = programme ? kVUE_PRESET_SAUVE : kVUE_PRESET_BIBLIOTHEQUE;
        plugin->setParameter(index, 1.0f);
        plugin->MajGUIParametre(index, 1.0f);
    }
};
