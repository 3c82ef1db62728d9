// An editor on the binding whose window opens headless, with a registry while open, on an effect that
// only counts the host calls it makes (begin and end of edit gestures).
#pragma once

#include "gui/AEffGUIEditor.h"
#include "gui/InterfaceComposantGraphique.h"
#include "gui/ReceptionMiseAJourComposant.h"
#include "harnais/HarnaisGui.h"
#include "platform/vst/AudioEffect.h"

#include <atomic>
#include <utility>
#include <vector>

struct EffetFactice : AudioEffect
{
    EffetFactice() : AudioEffect(nullptr, 1, 1) {}
    void processReplacing(float**, float**, VstInt32) override {}
    bool beginEdit(VstInt32 index) override
    {
        debuts.push_back(index);
        return true;
    }
    bool endEdit(VstInt32 index) override
    {
        fins.push_back(index);
        return true;
    }
    void setParameter(VstInt32 index, float valeur) override { parametres.push_back({index, valeur}); }
    float getParameter(VstInt32) override { return kValeurParametre; }
    static constexpr float kValeurParametre = 0.25f;
    std::vector<VstInt32> debuts, fins;
    std::vector<std::pair<VstInt32, float>> parametres;
};

class EditeurHeadless : public AEffGUIEditor
{
public:
    static constexpr VstInt16 kLargeur = 120;
    static constexpr VstInt16 kHauteur = 80;

    explicit EditeurHeadless(AudioEffect* effet) : AEffGUIEditor(effet) { rect = {0, 0, kHauteur, kLargeur}; }
    ~EditeurHeadless() override { FermeturePourFin(); }

    bool open(void* ptr) override
    {
        if (!AEffGUIEditor::open(ptr)) return false;
        registre = new CInterfaceComposantGraphique(frame);
        ++ouvertures;
        return true;
    }
    void close() override
    {
        if (!frame || !(SurFilGui() || FermetureForcee())) return;
        TermineEditionTexte();
        delete registre;
        registre = nullptr;
        AEffGUIEditor::close();
        ++fermetures;
    }
    CInterfaceComposantGraphique* Registre() { return registre; }
    int ouvertures = 0, fermetures = 0;

protected:
    bool OuvreFrame(VSTGUI::CFrame* nouveau, void*) override { return Harnais::OuvreHeadless(nouveau); }
};

// A receiver that keeps the values it is sent, for the thread that reads them after the idle.
struct RecepteurValeurs : CReceptionMiseAJourComposant
{
    void MiseAJourComposant(int index, float valeur) override
    {
        derniere.store(valeur);
        dernierIndex.store(index);
        recus.fetch_add(1);
    }
    void ChangementTypeComposant(int, long type) override { dernierType.store(type); }
    void AddRemoveComposant(int, int affiche) override { dernierAffichage.store(affiche); }
    std::atomic<long> dernierType{-1};
    std::atomic<int> dernierAffichage{-1};
    std::atomic<float> derniere{-1.0f};
    std::atomic<int> dernierIndex{-1};
    std::atomic<int> recus{0};
};
