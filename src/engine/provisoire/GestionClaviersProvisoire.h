#pragma once
// TEMPORARY. A small keyboard manager standing in for CGestionClaviers until it lands, with the
// operations the engine calls: the per-voice outputs 0..8 (aftertouch, velocity, trigger, gate, key
// tracking) and the keyboard outputs 10..22, note intake with the channel and range filter, circular
// polyphonic allocation among the assigned voices (stealing the oldest note), a last-note monophonic
// mode for play modes 4 and above, the hold pedal, pitch bend and wheel outputs. No glide, no
// arpeggiator.

#include "modules/EchangeAudio.h"
#include "modules/Sem.h"
#include "modules/Tampon.h"

namespace provisoire
{

struct stNote
{
    int note = -1;
    int on = 0;
    int velocite = 0;
    int canal = -1;
};

class CGestionClaviers
{
public:
    static constexpr int kNbrVoix = 16;
    static constexpr int kNbrSortiesVoix = 9;
    static constexpr int kNbrSortiesClavier = 23;

    int Init(float fe, int nbrEch, CSem* voix1, CSem*, int)
    {
        nbr = nbrEch;
        voixSem = voix1;
        ChgtFreq(fe);
        for (int v = 0; v < kNbrVoix; ++v)
            for (int s = 0; s < kNbrSortiesVoix; ++s)
                InitRecord(sortieVoix[v][s], tamponVoix[v][s]);
        for (int c = 0; c < 2; ++c)
        {
            for (int s = 0; s < kNbrSortiesClavier; ++s)
                InitRecord(sortieClavier[c][s], tamponClavier[c][s]);
            clavier[c] = stClavier{};
        }
        return 0;
    }
    void ChgtFreq(float) {}
    void Fin()
    {
        for (auto& v : tamponVoix)
            for (auto& t : v)
                t.Libere();
        for (auto& c : tamponClavier)
            for (auto& t : c)
                t.Libere();
    }

    void TraitementNote(stNote n)
    {
        for (int c = 0; c < 2; ++c)
            Note(c, n);
    }
    void SetArpegiatorAutonome(int) {}
    void LissageControles(int, int) {}
    int GetModuleNoteBasse(int) const { return 0; }
    void ReInitTrigg()
    {
        for (int v = 0; v < kNbrVoix; ++v)
            if (tamponVoix[v][3].Alloue()) tamponVoix[v][3][0] = 0.0f;
    }

    stEchangeAudio* GetStructureEchangeSortie(int sortie, int c, int v)
    {
        if (sortie >= 0 && sortie < kNbrSortiesVoix) return v >= 0 && v < kNbrVoix ? &sortieVoix[v][sortie] : nullptr;
        if (sortie >= kNbrSortiesClavier) return nullptr;
        return &sortieClavier[c == 1 ? 1 : 0][sortie];
    }
    void LibereStructureEchangeSortie(int, int, int) {}

    void TypeClavier(int c, int mode, int voixParNote)
    {
        for (int k = 0; k < 2; ++k)
            if (c < 0 || c == k)
            {
                clavier[k].mode = mode;
                clavier[k].voixParNote = voixParNote < 1 ? 1 : voixParNote;
            }
    }
    void ProgrammationClavier(int c, int min, int max, int canal)
    {
        for (int k = 0; k < 2; ++k)
            if (c < 0 || c == k)
            {
                clavier[k].min = min;
                clavier[k].max = max;
                clavier[k].canal = canal;
            }
    }
    void AffectationSEM(int c, int v)
    {
        for (int k = 0; k < 2; ++k)
            if ((c == -1 || c == k) && v >= 0 && v < kNbrVoix) clavier[k].affecte[v] = 1;
    }
    void LiberationSEM(int c, int v)
    {
        for (int k = 0; k < 2; ++k)
            if ((c == -1 || c == k) && v >= 0 && v < kNbrVoix)
            {
                clavier[k].affecte[v] = 0;
                Relache(v);
            }
    }
    int IsAlreadyAffected(int c, int v) const
    {
        if (v < 0 || v >= kNbrVoix || c >= 2) return 0;
        return clavier[c < 0 ? 1 : c].affecte[v];
    }
    int IsNoteMIDIActive(int note, int) const
    {
        for (int v = 0; v < kNbrVoix; ++v)
            if (noteVoix[v] == note && Gate(v)) return 1;
        return 0;
    }
    void SetFootSwitch(int valeur, int, int)
    {
        hold = valeur;
        if (!hold)
            for (int v = 0; v < kNbrVoix; ++v)
                if (relacheEnAttente[v]) Relache(v);
    }
    void SetAfterTouch(float, int, int) {}
    void SetGlide(float, int, int, int, int, int, int) {}
    void SetPortamentoOnOff(int, int, int) {}
    void SetAfterTouchRange(float) {}
    void SetControllerRange(float, float, float, float, float, float, float) {}
    void SetPitchBend(float valeur, int)
    {
        for (auto& c : sortieClavier)
            c[12].donnees[0] = valeur;
    }
    void SetMolette(float valeur, int)
    {
        for (auto& c : sortieClavier)
        {
            c[10].donnees[0] = valeur;
            c[11].donnees[0] = 2.0f * valeur - 1.0f;
        }
    }
    void SetFootExp(float valeur, int)
    {
        for (auto& c : sortieClavier)
            c[13].donnees[0] = valeur;
    }
    void SetArpeggiator(int, int, int, int, int, int, int, int, int) {}
    void SetArpeggiatorRate(int, float, double, float, int, float, float) {}
    void SetArpeggiatorChordSequence(int, const char*) {}
    void SetArpeggiatorNbrStep(int, int) {}
    int GenereTriggClavier(int) { return 0; }
    void ReInitSuivi(int) {}

    // Read access for tests.
    int NoteVoix(int v) const { return noteVoix[v]; }
    bool Gate(int v) const { return tamponVoix[v][4].Alloue() && tamponVoix[v][4][0] > 0.5f; }

private:
    struct stClavier
    {
        int mode = 0;
        int voixParNote = 1;
        int min = 0;
        int max = 127;
        int canal = -1;
        int affecte[kNbrVoix] = {};
        int prochaine = 0;
    };

    void InitRecord(stEchangeAudio& e, CTampon& t)
    {
        t.Alloue(nbr);
        e = stEchangeAudio{};
        e.cadence = kCadenceControle;
        e.donnees = t.Donnees();
    }
    void Ecrit(int v, int s, float x)
    {
        float* d = tamponVoix[v][s].Donnees();
        for (int i = 0; i < nbr; ++i)
            d[i] = x;
    }
    void Relache(int v)
    {
        relacheEnAttente[v] = 0;
        Ecrit(v, 4, 0.0f);
    }
    void Attaque(int v, const stNote& n)
    {
        noteVoix[v] = n.note;
        age[v] = ++horloge;
        relacheEnAttente[v] = 0;
        Ecrit(v, 4, 1.0f);
        tamponVoix[v][3][0] = 1.0f;
        tamponVoix[v][2][0] = static_cast<float>(n.velocite) / 127.0f;
        const float suivi = 0.25f * static_cast<float>(n.note - 60) / 12.0f;
        for (int s = 5; s <= 8; ++s)
            tamponVoix[v][s][0] = suivi;
    }
    void Note(int c, const stNote& n)
    {
        stClavier& k = clavier[c];
        if (n.note == -1)
        {
            for (int v = 0; v < kNbrVoix; ++v)
                if (k.affecte[v]) Relache(v);
            return;
        }
        if (n.note < k.min || n.note > k.max) return;
        if (k.canal >= 0 && n.canal >= 0 && n.canal != k.canal) return;
        if (!n.on)
        {
            for (int v = 0; v < kNbrVoix; ++v)
                if (k.affecte[v] && noteVoix[v] == n.note && Gate(v))
                {
                    if (hold)
                        relacheEnAttente[v] = 1;
                    else
                        Relache(v);
                }
            return;
        }
        if (k.mode >= 4)
        {
            for (int v = 0; v < kNbrVoix; ++v)
                if (k.affecte[v])
                {
                    Attaque(v, n);
                    return;
                }
            return;
        }
        for (int u = 0; u < k.voixParNote; ++u)
        {
            int choix = -1;
            for (int j = 0; j < kNbrVoix && choix < 0; ++j)
            {
                const int v = (k.prochaine + j) % kNbrVoix;
                if (k.affecte[v] && !Gate(v)) choix = v;
            }
            if (choix < 0)
                for (int v = 0; v < kNbrVoix; ++v)
                    if (k.affecte[v] && (choix < 0 || age[v] < age[choix])) choix = v;
            if (choix < 0) return;
            k.prochaine = (choix + 1) % kNbrVoix;
            Attaque(choix, n);
        }
    }

    int nbr = 44;
    CSem* voixSem = nullptr;
    stClavier clavier[2];
    stEchangeAudio sortieVoix[kNbrVoix][kNbrSortiesVoix];
    CTampon tamponVoix[kNbrVoix][kNbrSortiesVoix];
    stEchangeAudio sortieClavier[2][kNbrSortiesClavier];
    CTampon tamponClavier[2][kNbrSortiesClavier];
    int noteVoix[kNbrVoix] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    long long age[kNbrVoix] = {};
    long long horloge = 0;
    int relacheEnAttente[kNbrVoix] = {};
    int hold = 0;
};

} // namespace provisoire
