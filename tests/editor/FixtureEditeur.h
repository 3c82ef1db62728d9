// An in-process plug-in whose editor opens headless, with a recording plug-in (the parameter, learn and
// preset calls the editor makes, and configurable preset-library counts) and a recording editor (the
// plug-in's pushes, the mouse position the idle reads).
#pragma once

#include "../gui/EnvironnementGui.h"
#include "commun/DossierTemporaire.h"
#include "editor/TeskVdEdit.h"
#include "harnais/HarnaisGui.h"
#include "plugin/TeskVd.h"

#include <memory>
#include <mutex>
#include <tuple>
#include <vector>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/cknob.h>

inline VstIntPtr RappelEditeur(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

class CTeskVdEnregistreur : public CTeskVd
{
public:
    CTeskVdEnregistreur() : CTeskVd(&RappelEditeur) {}
    // The editor the plug-in built is replaced by the test's (which registers itself with the effect).
    void RemplaceEditeur(TeskVdEdit* nouveau)
    {
        TeskVdEdit* ancien = mEditeurInactif;
        mEditeurInactif = nouveau;
        delete ancien;
    }
    void setParameterAutomated(VstInt32 index, float valeur) override
    {
        {
            std::lock_guard<std::mutex> garde(mEnregistrement);
            automatises.emplace_back(index, valeur);
        }
        CTeskVd::setParameterAutomated(index, valeur);
    }
    void setParameter(VstInt32 index, float valeur) override
    {
        {
            std::lock_guard<std::mutex> garde(mEnregistrement);
            regles.emplace_back(index, valeur);
        }
        CTeskVd::setParameter(index, valeur);
    }
    void IndiqueBoutons(int boutons, int index) override
    {
        {
            std::lock_guard<std::mutex> garde(mEnregistrement);
            boutonsIndiques.emplace_back(boutons, index);
        }
        CTeskVd::IndiqueBoutons(boutons, index);
    }
    void setMIDI_Index(int emplacement) override
    {
        {
            std::lock_guard<std::mutex> garde(mEnregistrement);
            indexMidi.push_back(emplacement);
        }
        CTeskVd::setMIDI_Index(emplacement);
    }
    int RetourneNombreGroupe(int type, int selecteur, int groupe) override
    {
        if (nbrGroupes < 0) return CTeskVd::RetourneNombreGroupe(type, selecteur, groupe);
        return selecteur == 8 ? nbrGroupes : nbrSousGroupesCourant;
    }
    int RetourneNombreSousGroupe(int type, int selecteur, int groupe) override
    {
        return nbrGroupes < 0 ? CTeskVd::RetourneNombreSousGroupe(type, selecteur, groupe) : nbrSousGroupes;
    }
    int RetourneGroupeCourant(int type, int selecteur) override
    {
        return nbrGroupes < 0 ? CTeskVd::RetourneGroupeCourant(type, selecteur) : (selecteur == 8 ? 4 : 0);
    }
    int ChangeGroupePreset(int sousGroupe, int groupe, int numero) override
    {
        chargements.emplace_back(sousGroupe, groupe, numero);
        return 0;
    }
    void IdleFunction() override
    {
        ++idles;
        CTeskVd::IdleFunction();
    }

    std::vector<std::pair<int, float>> automatises;
    std::vector<std::pair<int, float>> regles; // every setParameter, the automated ones included
    std::vector<std::pair<int, int>> boutonsIndiques;
    std::vector<int> indexMidi;
    std::vector<std::tuple<int, int, int>> chargements;
    int nbrGroupes = -1; // -1: the library's own counts
    int nbrSousGroupes = 0;
    int nbrSousGroupesCourant = 0;
    int idles = 0;

private:
    // The recordings are written from whichever thread calls (automation, timer, editor); tests read them
    // once those threads have ended.
    std::mutex mEnregistrement;
};

// The editor opened headless; it records the plug-in's pushes and reads the mouse from the test.
class EditeurTest : public TeskVdEdit
{
public:
    using TeskVdEdit::TeskVdEdit;
    struct stPousse
    {
        int tag;
        float valeur;
        bool operator==(const stPousse&) const = default;
    };
    // The plug-in pushes from the timer and host threads as well as from the editor's idle; the journal
    // is locked only around its own containers (the editor's handling may push again, re-entering).
    void MiseAjourComposantGraphique(int tag, float valeur) override
    {
        if (enregistre)
        {
            const std::lock_guard<std::mutex> verrou(mJournal);
            pousses.push_back({tag, valeur});
        }
        TeskVdEdit::MiseAjourComposantGraphique(tag, valeur);
    }
    void ChangementTypeComposant(int tag, int type) override
    {
        if (enregistre)
        {
            const std::lock_guard<std::mutex> verrou(mJournal);
            types.emplace_back(tag, type);
        }
        TeskVdEdit::ChangementTypeComposant(tag, type);
    }
    void MiseAJourClavier(int tag, int note, int etat) override
    {
        if (enregistre)
        {
            const std::lock_guard<std::mutex> verrou(mJournal);
            clavier.emplace_back(note, etat);
        }
        TeskVdEdit::MiseAJourClavier(tag, note, etat);
    }
    int MustUpdateComposants() override { return toutForce ? 1 : TeskVdEdit::MustUpdateComposants(); }
    void Vide()
    {
        const std::lock_guard<std::mutex> verrou(mJournal);
        pousses.clear();
        types.clear();
        clavier.clear();
    }
    // The pushes to one tag, in order.
    std::vector<float> Valeurs(int tag) const
    {
        const std::lock_guard<std::mutex> verrou(mJournal);
        std::vector<float> v;
        for (const stPousse& p : pousses)
            if (p.tag == tag) v.push_back(p.valeur);
        return v;
    }

    bool enregistre = true;
    bool toutForce = false;
    bool fenetreCachee = false; // what the window's map state says, for the headless frame
    VSTGUI::CPoint souris{0, 0};
    std::vector<stPousse> pousses;
    std::vector<std::pair<int, int>> types;
    std::vector<std::pair<int, int>> clavier;

protected:
    mutable std::mutex mJournal;
    bool OuvreFrame(VSTGUI::CFrame* nouveau, void*) override { return Harnais::OuvreHeadless(nouveau); }
    VSTGUI::CPoint PositionSouris() override { return souris; }
    bool FenetreVisible() override { return !fenetreCachee; }
};

class FixtureEditeur : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        CTimerIdle::SetModeManuel(true);
        mDossier.RedirigeXdg();
        plugin = std::make_unique<CTeskVdEnregistreur>();
        editeur = new EditeurTest(plugin.get(), 2);
        plugin->RemplaceEditeur(editeur);
    }
    void TearDown() override
    {
        plugin.reset(); // deletes the editor
        GuiFixture::TearDown();
    }
    bool Ouvre()
    {
        static int parent;
        if (!editeur->open(&parent)) return false;
        frame = editeur->getFrame();
        return true;
    }
    void Idle(int fois = 1)
    {
        for (int i = 0; i < fois; ++i)
            editeur->idle();
    }
    // A control of `tag` reporting `valeur` to the editor, as a widget does.
    void Envoie(int tag, float valeur)
    {
        auto* controle = new VSTGUI::CKnob(VSTGUI::CRect(0, 0, 10, 10), editeur, tag, nullptr, nullptr);
        controle->setMin(-1000.0f);
        controle->setMax(100000.0f);
        controle->setValue(valeur);
        editeur->valueChanged(controle);
        controle->forget();
    }
    // The recording plug-in replaced, before the editor opens, by one of the test's own kind.
    template <class Plugin> Plugin* RemplacePlugin()
    {
        auto nouveau = std::make_unique<Plugin>();
        Plugin* p = nouveau.get();
        plugin = std::move(nouveau);
        editeur = new EditeurTest(plugin.get(), 2);
        plugin->RemplaceEditeur(editeur);
        return p;
    }

    CDossierTemporaire mDossier;
    std::unique_ptr<CTeskVdEnregistreur> plugin;
    EditeurTest* editeur = nullptr;
    VSTGUI::CFrame* frame = nullptr;
};
