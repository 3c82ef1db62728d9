// The options file "optionsPlayer": the user's global settings, shared by every instance, kept in the
// option fields of the state zone and in the plug-in's option copies.
#include "plugin/TeskVd.h"

#include "platform/FichierLecture.h"
#include "presets/FichierRemplacement.h"
#include "presets/LigneTexte.h"
#include "state/AccesFlottant.h"

#include <cstring>

namespace
{
constexpr const char* kNomFichierOptions = "optionsPlayer";

struct stOption
{
    const char* Cle;
    float ZoneChunk_2_0::*Champ; // null: written with 0, never read
    bool Entier;                 // "%d" of the truncated value, read with atoi; otherwise "%e" and atof
    int Index;                   // parameter index
};

// In the order of the file.
constexpr stOption kOptions[] = {
    {"POP_UP_ACTIVE", &ZoneChunk_2_0::PopUpActive, true, 326},
    {"POP_UP_SWITCH_ACTIVE", &ZoneChunk_2_0::PopUpSwitchActive, true, 327},
    {"NOM_POP_UP_ACTIVE", &ZoneChunk_2_0::NomPopUpActive, true, 328},
    {"GUI_FOLLOW_PRESET", &ZoneChunk_2_0::GuiFollowPreset, true, 323},
    {"OUTPUTLEVEL_FOLLOW_PRESET", &ZoneChunk_2_0::OutputLevelFollowPreset, true, 325},
    {"FREQ_AS_BPM", &ZoneChunk_2_0::FreqAsBpm, true, 329},
    {"EXPRESSION_AS_AFTER", &ZoneChunk_2_0::ExpressionAsAfter, false, 322},
    {"INCR_WHEEL", &ZoneChunk_2_0::IncrWheel, false, 321},
    {"CHOIX_TAILLE_GUI", &ZoneChunk_2_0::ChoixTailleGui, true, 320},
    {"RAFRAICHISSEMENT_VUMETRE", &ZoneChunk_2_0::RafraichissementVumetre, false, 330},
    {"SUSTAIN_PEDAL", &ZoneChunk_2_0::SustainPedal, false, 333},
    {"SAVE_IN_PROJECT", nullptr, true, -1},
};

// The truncation of "%d", without undefined behaviour for values no int holds.
long Tronque(float v)
{
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
    return static_cast<long>(v);
}
} // namespace

void CTeskVd::EcritureOptions()
{
    if (mZone == nullptr) return;
    CSection section(*this);
    char chemin[kTailleChemin + 32];
    if (!CheminFichierUtilisateur(kNomFichierOptions, chemin, sizeof chemin)) return;
    CFichierRemplacement fichier(chemin);
    if (fichier.Fichier() == nullptr) return;
    CLigneTexte l;
    for (const stOption& o : kOptions)
    {
        const float v = o.Champ != nullptr ? LireFlottant(mZone->*o.Champ) : 0.0f;
        l.Cle(o.Cle);
        if (o.Entier)
            l.Entier(Tronque(v));
        else
            l.Flottant(v);
        if (!l.Ecrit(fichier.Fichier())) fichier.Echec();
    }
    fichier.Termine();
}

void CTeskVd::LectureOptions()
{
    if (mZone == nullptr) return;
    CSection section(*this);
    char chemin[kTailleChemin + 32];
    if (!CheminFichierUtilisateur(kNomFichierOptions, chemin, sizeof chemin)) return;
    FILE* f = OuvreFichierLecture(chemin, kTailleMaxFichierReglages);
    if (f == nullptr) return;
    char cle[33];
    while (LectureChaine(f, cle) == 0)
    {
        const stOption* option = nullptr;
        for (const stOption& o : kOptions)
            if (o.Champ != nullptr && std::strcmp(cle, o.Cle) == 0) option = &o;
        // Any other key reads no value: its value comes back as the next key and matches nothing.
        if (option == nullptr) continue;
        bool valide = false;
        float v = 0.0f;
        int fin = 0;
        if (option->Entier)
        {
            int n = 0;
            fin = LectureEntier(f, &n, &valide);
            v = static_cast<float>(n);
        }
        else
            fin = LectureFloat(f, &v, &valide);
        if (valide)
        {
            EcrireFlottant(mZone->*option->Champ, v);
            if (option->Index == 322)
                mExpressionAfterTouch.store(v >= 0.5f ? 1 : 0);
            else
                ProgrammationOptions(option->Index);
        }
        if (fin == 1) break;
    }
    std::fclose(f);
}
