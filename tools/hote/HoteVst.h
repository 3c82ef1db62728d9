// A small VST 2.4 host: loads a plug-in shared object with dlopen, creates its effect through
// VSTPluginMain with a host callback of its own, and drives it only through the ABI. The plug-in calls
// back from its own threads too (its timer), so what the callback records is kept thread-safe.
#pragma once

#include "platform/vst/AEffect.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class CHoteVst
{
public:
    // Settings of the host callback's answers.
    struct stReglages
    {
        bool repondVersion = true;
        double tempo = 120.0;
        bool tempoValide = true;
        bool enLecture = false;
        bool donneTemps = true;
        int niveauTraitement = 0; // audioMasterGetCurrentProcessLevel's answer (4: offline)
        std::string fabricant = "Test Host";
        std::string produit = "Test Host";
    };

    CHoteVst() = default;
    ~CHoteVst();
    CHoteVst(const CHoteVst&) = delete;
    CHoteVst& operator=(const CHoteVst&) = delete;

    // Loads the shared object; false with Erreur() when it cannot be loaded or has no entry.
    bool Charge(const std::string& chemin);
    // Creates one effect (several may live at once); null when the plug-in refuses.
    AEffect* Cree();
    void Ferme(AEffect* effet);
    const std::string& Erreur() const { return mErreur; }

    stReglages& Reglages() { return mReglages; }

    VstIntPtr Dispatch(AEffect* effet, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f);
    std::string Texte(AEffect* effet, VstInt32 opcode, VstInt32 index = 0);
    // Sends MIDI messages of three bytes at the given offsets in one effProcessEvents call.
    struct stMessage
    {
        int delta;
        unsigned char statut, donnee1, donnee2;
    };
    void EnvoieMidi(AEffect* effet, const std::vector<stMessage>& messages);
    // Renders n samples of stereo into the two buffers (resized).
    void Rend(AEffect* effet, std::vector<float>& gauche, std::vector<float>& droite, int n);

    // What the plug-in told the host.
    struct stAutomation
    {
        int index;
        float valeur;
    };
    std::vector<stAutomation> Automations() const;
    // Automations and edit brackets (audioMasterBeginEdit, audioMasterEndEdit) in the order they came.
    struct stGeste
    {
        int opcode;
        int index;
        float valeur;
    };
    std::vector<stGeste> Gestes() const;
    int NombreMisesAJourAffichage() const { return mMisesAJour.load(); }
    int NombreDemandesMidi() const { return mDemandesMidi.load(); }

private:
    static VstIntPtr Rappel(AEffect* effet, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                            float opt);
    VstIntPtr Repond(AEffect* effet, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    void* mBibliotheque = nullptr;
    AEffect* (*mEntree)(audioMasterCallback) = nullptr;
    std::string mErreur;
    stReglages mReglages;
    mutable std::mutex mVerrouAutomations;
    std::vector<stAutomation> mAutomations;
    std::vector<stGeste> mGestes;
    std::atomic<int> mMisesAJour{0};
    std::atomic<int> mDemandesMidi{0};
};
