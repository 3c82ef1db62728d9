// The browser view over a real plug-in: a fixture library of user presets in three banks, saved through
// the plug-in's own services into a temporary user folder; a plug-in subclass that records the browser's
// tag edits and exports before passing them on; the view in style 2 on a headless frame, with numbered
// element strips, a font and a listener that commits the rename field as the editor does.
#pragma once

#include "commun/DossierTemporaire.h"
#include "commun/EnregistrePreset.h"
#include "gui/BandesNumerotees.h"
#include "gui/EnvironnementGui.h"
#include "gui/InterfaceEffetVst.h"
#include "harnais/HarnaisGui.h"
#include "platform/TimerIdle.h"
#include "plugin/TeskVd.h"
#include "presets/GestionPreset.h"
#include "presets/ViewPresetCallback.h"
#include "presets/vue/ViewPreset.h"
#include "state/IndexParametres.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <vstgui/lib/cfont.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/ctextedit.h>

inline VstIntPtr RappelVue(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

struct stAppel
{
    std::string nom;
    int code = 0, numero = 0, favori = 0, nombre = 0;
    std::string texte1, texte2;
    std::vector<int> numeros;
};

// The real plug-in, recording what reaches its tag-edit and export services.
struct PluginVue : CTeskVd
{
    using CTeskVd::CTeskVd;
    std::vector<stAppel> appels;
    static std::string T(const char* t) { return t ? t : "(null)"; }
    void ChangeNomChamp(int type, char* b, char* a, char* t, char* g, char* f, char* p, char* nom, int favori,
                        int numero) override
    {
        appels.push_back({"ChangeNomChamp", 0, numero, favori, 0, T(b), T(nom), {}});
        CTeskVd::ChangeNomChamp(type, b, a, t, g, f, p, nom, favori, numero);
    }
    void RenameChamp(int type, int code, int* s0, int* s1, int* s2, int* s3, int* s4, int* s5, char* ancien,
                     char* nouveau, int n) override
    {
        appels.push_back({"RenameChamp", code, n, 0, 0, T(ancien), T(nouveau), {}});
        CTeskVd::RenameChamp(type, code, s0, s1, s2, s3, s4, s5, ancien, nouveau, n);
    }
    void EffaceChamp(int type, int code, int* s0, int* s1, int* s2, int* s3, int* s4, int* s5, char* nom,
                     int n) override
    {
        appels.push_back({"EffaceChamp", code, n, 0, 0, T(nom), "", {}});
        CTeskVd::EffaceChamp(type, code, s0, s1, s2, s3, s4, s5, nom, n);
    }
    void ExportSelectedItem(int type, char* chemin, char* banque, int code, int* s0, int* s1, int* s2,
                            int* s3, int* s4, int* s5, int* numeros, int nombre) override
    {
        stAppel a{"ExportSelectedItem", code, 0, 0, nombre, T(chemin), T(banque), {}};
        for (int i = 0; numeros && i < nombre; ++i)
            a.numeros.push_back(numeros[i]);
        appels.push_back(a);
        CTeskVd::ExportSelectedItem(type, chemin, banque, code, s0, s1, s2, s3, s4, s5, numeros, nombre);
    }
    std::vector<stAppel> Appels(const std::string& nom) const
    {
        std::vector<stAppel> r;
        for (const stAppel& a : appels)
            if (a.nom == nom) r.push_back(a);
        return r;
    }
};

// The editor's side of the view: a scripted file dialog, and the rename field committed to the view.
struct EditeurVue : CViewPresetCallback, VSTGUI::IControlListener
{
    CViewPreset* vue = nullptr;
    std::string cheminChoisi;
    int reponse = -1;
    int dialogues = 0;
    int OpenDialogBox(char* out, bool, int, int) override
    {
        ++dialogues;
        std::memcpy(out, cheminChoisi.c_str(), cheminChoisi.size() + 1);
        return reponse;
    }
    int CheckNomFichier(char* chemin, char* nom) override
    {
        const char* barre = std::strrchr(chemin, '/');
        std::strcpy(nom, barre ? barre + 1 : chemin);
        return 0;
    }
    std::string texteValide; // the field's text when it was committed
    void valueChanged(VSTGUI::CControl* c) override
    {
        if (auto* champ = dynamic_cast<VSTGUI::CTextEdit*>(c)) texteValide = champ->getText().getString();
        if (vue && c->getTag() == kVUE_BROWSER) vue->SuiviValueChanged();
    }
};

struct stPresetFixture
{
    const char* nom;
    const char* banque;
    const char* auteur;
    const char* type;
};

class FixtureViewPreset : public GuiFixture
{
protected:
    static constexpr int kStyle = 2;
    static constexpr int kLargeur = 960;
    static constexpr int kHauteur = 520;

    void SetUp() override
    {
        GuiFixture::SetUp();
        CTimerIdle::SetModeManuel(true);
        dossier.RedirigeXdg();
        plugin = std::make_unique<PluginVue>(&RappelVue);
        proxy = std::make_unique<CInterfaceEffetVst>(plugin.get());
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, kLargeur, kHauteur), nullptr);
        ASSERT_TRUE(Harnais::OuvreHeadless(frame));
        fond = Fond(kLargeur, kHauteur);
        VSTGUI::CRect r(0, 0, kLargeur, kHauteur);
        vue = new CViewPreset(&editeur, r, &editeur, kVUE_BROWSER, proxy.get(), fond, kStyle);
        editeur.vue = vue;
        frame->addView(vue);
        vue->setFont(VSTGUI::kNormalFont);
        constexpr int kSlots[][2] = {{0, 2}, {1, 2}, {2, 1}, {4, 2}, {6, 2}, {7, 2}, {8, 2}};
        for (const auto& s : kSlots)
        {
            bandes.push_back(BandesNumerotees::Bande(12, 12, s[1], static_cast<uint8_t>(s[0] * 30)));
            vue->SetImage(s[0], s[1], bandes.back());
        }
    }
    void TearDown() override
    {
        frame->setFocusView(nullptr);
        frame->close();
        for (auto& b : bandes)
            b = nullptr;
        fond = nullptr;
        proxy.reset();
        plugin.reset();
        GuiFixture::TearDown();
    }
    static VSTGUI::SharedPointer<VSTGUI::CBitmap> Fond(int l, int h)
    {
        auto p = VSTGUI::getPlatformFactory().createBitmap(VSTGUI::CPoint(l, h));
        auto b = VSTGUI::makeOwned<VSTGUI::CBitmap>(p);
        if (auto acces = VSTGUI::owned(VSTGUI::CBitmapPixelAccess::create(b)))
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < l; ++x)
                {
                    acces->setPosition(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                    acces->setColor(VSTGUI::CColor(40, 44, 52, 255));
                }
        return b;
    }
    // Saves each preset as a new user preset through the plug-in's services, as the editor's save does.
    void Enregistre(const std::vector<stPresetFixture>& presets)
    {
        for (const stPresetFixture& p : presets)
            ASSERT_EQ(EnregistrePreset(*plugin, {p.nom, p.banque, p.auteur, p.type}), 0) << p.nom;
    }
    // A library of three banks: 4 pads, 3 leads, and enough basses to scroll the preset column.
    void Bibliotheque(int basses = 13)
    {
        std::vector<stPresetFixture> p = {
            {"Warm Pad", "Pads", "Ann", "Pad"},    {"Glass Pad", "Pads", "Bob", "Pad"},
            {"Dust Pad", "Pads", "Ann", "Pad"},    {"Slow Pad", "Pads", "Cid", "Pad"},
            {"Solo Lead", "Leads", "Ann", "Lead"}, {"Saw Lead", "Leads", "Bob", "Lead"},
            {"Sync Lead", "Leads", "Cid", "Lead"},
        };
        static std::vector<std::string> noms;
        noms.clear();
        for (int i = 0; i < basses; ++i)
            noms.push_back("Bass " + std::to_string(10 + i));
        for (const std::string& n : noms)
            p.push_back({n.c_str(), "Basses", "Cid", "Bass"});
        Enregistre(p);
    }
    CGestionPreset* Librairie() { return plugin->Librairie(kTypePreset); }
    // The index of a preset name in the view's preset table, -1 when it is not listed.
    int IndexDe(const char* nom) const
    {
        for (int i = 0; i < vue->getNbrItem(CViewPreset::kColonnePresets); ++i)
            if (std::strcmp(vue->NomPreset(i), nom) == 0) return i;
        return -1;
    }
    int IndexValeur(int colonne, const char* valeur) const
    {
        for (int i = 0; i < vue->getNbrItem(colonne); ++i)
            if (std::strcmp(vue->Valeur(colonne, i), valeur) == 0) return i;
        return -1;
    }
    // The centre of a cell on the frame (the view sits at the origin).
    VSTGUI::CPoint Cellule(int colonne, int ligne) const
    {
        const auto& g = vue->Geometrie();
        const int gauche = g.x0 + colonne * (g.largeurColonne + g.ecart);
        const int largeur = colonne == CViewPreset::kColonnePresets ? g.largeurPreset : g.largeurColonne;
        return VSTGUI::CPoint(gauche + largeur / 2, g.y0 + ligne * g.hauteurLigne + g.hauteurLigne / 2);
    }
    void Clic(VSTGUI::CPoint p, VSTGUI::MouseButton bouton = VSTGUI::MouseButton::Left,
              VSTGUI::Modifiers modifs = {})
    {
        Harnais::Presse(frame, p, bouton, modifs);
        Harnais::Relache(frame, p, bouton, modifs);
    }
    void DoubleClic(VSTGUI::CPoint p)
    {
        // The platform marks the second press of a pair as a double click.
        VSTGUI::CButtonState b(VSTGUI::kLButton | VSTGUI::kDoubleClick);
        vue->onMouseDown(p, b);
        vue->onMouseUp(p, b);
    }
    std::filesystem::path FichierInf(int numero) const
    {
        char nom[32];
        std::snprintf(nom, sizeof nom, "preset%.4d.inf", numero);
        return dossier.DossierUtilisateur() / nom;
    }
    static std::string Sortie(const std::string& nom)
    {
        const char* d = std::getenv("MORVEX_GUI_OUT");
        return (d && *d ? std::string(d) + "/" : std::string()) + nom;
    }

    CDossierTemporaire dossier;
    std::unique_ptr<PluginVue> plugin;
    std::unique_ptr<CInterfaceEffetVst> proxy;
    VSTGUI::CFrame* frame = nullptr;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> fond;
    std::vector<VSTGUI::SharedPointer<VSTGUI::CBitmap>> bandes;
    EditeurVue editeur;
    CViewPreset* vue = nullptr;
};
