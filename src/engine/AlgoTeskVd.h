// The synthesis engine as the plug-in drives it: initialisation at a sample rate, frame rendering of
// at most 44 samples a call, the note ring, restart requests and the real-time setters.
//
// Temporary form: the frame entry renders silence (or a constant level a test asks for) and records the
// notes it receives, until the voices and the frame loop take its place.
#pragma once

#include <atomic>

class CAlgoTeskVd
{
public:
    static constexpr int kLongueurTrame = 44;
    static constexpr int kNotesEnregistrees = 1024;

    struct stNoteRecue
    {
        int note;
        int on;
        int velocite;
        long long position; // samples rendered before the note arrived
    };

    int Init(float frequenceEchantillonnage);
    void ChgtFreq(float frequenceEchantillonnage);
    void Fin();

    // Renders min(n, 44) samples; returns the number written.
    int Replace(float* inL, float* inR, float* outL, float* outR, int n, int nbIn, int nbOut);
    void TraitementNoteMidi(int note, int on, int velocite);
    void Restart();
    void DemandeRestart() { mDemandeRestart.store(1, std::memory_order_release); }
    int RetourneLongueurTrame() const { return kLongueurTrame; }
    float GetDelay() const { return static_cast<float>(kLongueurTrame) / mFe; }
    float RetourneFrequence() const { return mFe; }

    void SetAfterTouch(float valeur, int note, int clavier);
    void SetModExp(float valeur, int clavier);
    void SetFootSwitch(int actif, int canal);
    void SetSeqPlay(int etat);
    void SetSeqClockOn(int etat);
    void SetByPass(int valeur) { mByPass = valeur; }
    void SetGainOut(float gain, float, float) { mGainCible = gain; }

    // Engine state the parameter model reads back. Temporary form: no voice drifts and no track is
    // recorded, so the drifting positions sit at the centre and the sequencer data is left as it is.
    float GetMemoSourceX(int) const { return 0.5f; }
    float GetMemoSourceY(int) const { return 0.5f; }
    float GetMemoModulX(int) const { return 0.5f; }
    float GetMemoModulY(int) const { return 0.5f; }
    int IsSeqRecorded(int) const { return 0; }
    void GetSeqData(int, int, float*) const {}

    // Observation for tests of the audio entry.
    void SetNiveauTest(float niveau) { mNiveauTest = niveau; }
    int NombreNotesRecues() const { return mNbrNotes; }
    const stNoteRecue& NoteRecue(int i) const { return mNotes[i]; }
    void EffaceNotesRecues() { mNbrNotes = 0; }
    long long EchantillonsRendus() const { return mEchantillonsRendus; }
    int NombreRestarts() const { return mNbrRestarts; }
    int EtatFootSwitch() const { return mFootSwitch; }
    bool EstInitialise() const { return mInitialise; }

private:
    float mFe = 44100.0f;
    bool mInitialise = false;
    int mByPass = 0;
    float mGainCible = 1.0f;
    float mNiveauTest = 0.0f;
    int mFootSwitch = 0;
    int mNbrRestarts = 0;
    std::atomic<int> mDemandeRestart{0};
    long long mEchantillonsRendus = 0;
    int mNbrNotes = 0;
    stNoteRecue mNotes[kNotesEnregistrees]{};
};
