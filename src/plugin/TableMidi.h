// The MIDI controller map: which synthesis parameters each continuous controller drives, the glide that
// smooths controller moves frame by frame, and the learn list that binds the parameters the user marked
// to the next controller that moves.
//
// A parameter is named here by its slot, its position 0..237 in the table of assignable parameters; the
// maps and the controller map file store slots, never parameter indices. Every argument coming from
// outside (slots, controller numbers, values) is checked: out of range, an operation does nothing.
//
// The table itself is plain data with no thread rules of its own: its owner serialises every access,
// except the slot-to-controller entries, which any thread may read at any time.
#pragma once

#include <atomic>

class CTableMidi
{
public:
    static constexpr int kNbrMidifiables = 238;
    static constexpr int kNbrControleurs = 128;
    static constexpr int kPlacesParControleur = 16;
    static constexpr int kTailleLissage = 128;
    static constexpr int kMaxLissage = 127;
    static constexpr int kTailleApprentissage = 16;
    static constexpr int kMaxApprentissage = 15;
    // Glide coefficients per frame, fixed whatever the sample rate: 1 - exp(-1000/44100) for distances
    // above 0.2, 1 - exp(-125/44100) below; a glide within 0.01 of its target lands on it.
    static constexpr float kCoefLissageRapide = 0.0224206f;
    static constexpr float kCoefLissageLent = 0.00283045f;
    static constexpr float kSeuilRapide = 0.2f;
    static constexpr float kSeuilArrivee = 0.01f;

    // --- the slot table
    // The parameter index of a slot, -1 for a slot outside 0..237.
    static int IndexMidifiable(int emplacement);
    // The first slot of a parameter index, -1 when the parameter is not assignable.
    static int EmplacementMidi(int index);
    static bool EmplacementValide(int emplacement)
    {
        return emplacement >= 0 && emplacement < kNbrMidifiables;
    }
    static bool ControleurValide(int controleur) { return controleur >= 0 && controleur < kNbrControleurs; }

    CTableMidi();
    // Start state: Efface, learn disarmed, nothing moved.
    void Initialise();

    // --- bindings. Each answers true when the map as the file stores it, or a controller's places,
    // changed.
    // Binds a slot to a controller 0..127, or unbinds it with -1. The slot takes the first free place of
    // the controller; with all 16 taken it keeps the controller in its entry without being driven by it.
    // Unbinding also stops the old controller's glide.
    bool Lie(int emplacement, int controleur);
    // Unbinds every slot of a controller and stops its glide.
    bool Libere(int controleur);
    // Every slot unbound, every place free, the glide list empty.
    void Efface();
    // Efface, then takes the slot entries of a map read from a file (-1 none; any entry outside -1..127
    // counts as none) and rebuilds the controllers' places, the lowest slots first.
    void Charge(const int (&controles)[kNbrMidifiables]);
    int Controle(int emplacement) const
    {
        return EmplacementValide(emplacement) ? mControleMidi[emplacement].load(std::memory_order_relaxed)
                                              : -1;
    }
    int Place(int controleur, int place) const { return mParametresControle[controleur][place]; }
    bool Pilote(int controleur) const;

    // --- learn
    void Apprend(int emplacement);
    void ArreteApprentissage();
    bool ApprentissageArme() const { return mApprentissageArme; }
    int NbrApprentissage() const { return mNbrApprentissage; }
    // Binds every armed slot to the controller and disarms; true when the bindings changed.
    bool Apprentissage(int controleur);

    // --- glide
    // A controller message: a controller that drives nothing is ignored; one that is not gliding jumps
    // to the value at the next step, one that is gliding gets a new target.
    void Message(int controleur, int valeur);
    // One glide step; applique(index, valeur, brute) is called for every slot of every gliding
    // controller, in list and place order (valeur is the menu position for TYPE_FILTRE_PARAM, brute the
    // glided value). Finished entries leave the list, the others keep their order.
    template <typename F> void Pas(F&& applique);
    // Collects, at most once per slot, the parameter indices moved since the last call (indices holds
    // kNbrMidifiables entries) and answers their number.
    int ParametresDeplaces(int* indices);

    // The map as the controller map file last held it (read or written), so that an instance writes the
    // file only when its bindings differ from it. Kept by the owner of the file operations.
    void Reference(const int (&controles)[kNbrMidifiables]);
    bool DiffereDeReference() const;

    int NbrLissage() const { return mNbrLissage; }
    int ControleLissage(int i) const { return mControleLissage[i]; }
    float CibleLissage(int i) const { return mCibleLissage[i]; }
    float ValeurLissage(int i) const { return mValeurLissage[i]; }

private:
    static float ValeurParametre(int index, float v);
    void RetireLissage(int controleur);
    void Compacte();

    std::atomic<int> mControleMidi[kNbrMidifiables];
    int mParametresControle[kNbrControleurs][kPlacesParControleur];
    int mNbrLissage = 0;
    int mControleLissage[kTailleLissage];
    float mCibleLissage[kTailleLissage];
    float mValeurLissage[kTailleLissage];
    int mControleActif[kNbrControleurs];
    bool mLissageEnCours = false;
    int mListeApprentissage[kTailleApprentissage];
    int mNbrApprentissage = 0;
    bool mApprentissageArme = false;
    int mReference[kNbrMidifiables];
};

template <typename F> void CTableMidi::Pas(F&& applique)
{
    if (mNbrLissage > 0) mLissageEnCours = true;
    for (int i = 0; i < mNbrLissage; ++i)
    {
        const int c = mControleLissage[i];
        if (c < 0) continue;
        mControleActif[c] = 1;
        const float cible = mCibleLissage[i];
        const float d = mValeurLissage[i] - cible;
        const float k = (d > kSeuilRapide || d < -kSeuilRapide) ? kCoefLissageRapide : kCoefLissageLent;
        float v = mValeurLissage[i] - k * d;
        const float reste = v - cible;
        if (reste < kSeuilArrivee && reste > -kSeuilArrivee)
        {
            v = cible;
            mControleLissage[i] = -1;
        }
        for (int p = 0; p < kPlacesParControleur; ++p)
        {
            const int s = mParametresControle[c][p];
            if (s < 0) continue;
            const int index = IndexMidifiable(s);
            applique(index, ValeurParametre(index, v), v);
        }
        mValeurLissage[i] = v;
    }
    Compacte();
}
