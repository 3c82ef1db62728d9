// Parameter names, units and value texts: the host's 8-character names and displays, the parameter
// properties, the long names, units and value texts the editor shows, and the keywords.
//
// Every text is written into a buffer of the calling thread, so that the host's threads and the idle
// timer never overwrite each other's text; numbers are written in the "C" convention.
#include "plugin/TeskVd.h"

#include "state/IndexParametres.h"

#include "editor/TablesMidiPanneau.h"
#include "plugin/TexteNombre.h"
#include "presets/GestionPreset.h"
#include "state/AccesFlottant.h"
#include "state/TableMotsCles.h"

#include <algorithm>
#include <cstring>

namespace
{
thread_local char tTexteCommun[CTeskVd::kTailleTexteCommun];

constexpr std::size_t kTaille = CTeskVd::kTailleTexteCommun;

char* Texte(const char* t)
{
    std::snprintf(tTexteCommun, kTaille, "%s", t);
    return tTexteCommun;
}

const char* NomHote(int index)
{
    static const char* const noms[24] = {
        "Param 1 ", "Param 2 ", "Param 3 ", "Param 4 ", "Param 5 ", "Param 6 ", "Param 7 ", "Param 8 ",
        "Gen Lev ", "GlobTune", "PitcBend", "ModWheel", "ClkRate ", "ArpOnOff", "Arp Poly", "Arp   Up",
        "Arp Down", "ArpOctav", "ClkRSync", "KeybHold", "DelayOn ", "ChorusOn", "PhaserOn", "EQOn/Off"};
    if (index >= 0 && index < 24) return noms[index];
    if (index == kSTEREO_ON) return "StereoON";
    if (index == kBYPASS_EFFETS) return "FXByPass";
    return nullptr;
}

void CopieBornee(char* destination, std::size_t taille, const char* source)
{
    const std::size_t n = strnlen(source, taille - 1);
    std::memcpy(destination, source, n);
    destination[n] = 0;
}
} // namespace

stContexteConversion CTeskVd::ContexteConversion() const
{
    stContexteConversion c;
    c.FreqEnBpm = mFreqEnBpm != 0;
    c.ModificateurFin = mModificateurFin.load() != 0;
    c.ModificateurSpecial = mModificateurSpecial.load() != 0;
    c.RapportDemiTon = mRapportDemiTon;
    return c;
}

float CTeskVd::ParamVersTuneOsc(int table, float* valeur, char* texte, int exact, int bassesFrequences,
                                int reecriture)
{
    return CConvertisseursParametres::ParamVersTuneOsc(table, valeur, texte, exact, bassesFrequences,
                                                       reecriture, ContexteConversion());
}

float CTeskVd::ParamVersClkRate(float* valeur, int exact, char* texte)
{
    return CConvertisseursParametres::ParamVersClkRate(valeur, exact, texte, ContexteConversion());
}

float CTeskVd::ParamVersFreqLfo(float* valeur, int exact, char* texte)
{
    return CConvertisseursParametres::ParamVersFreqLfo(valeur, exact, texte, ContexteConversion());
}

void CTeskVd::getParameterName(VstInt32 index, char* texte)
{
    if (texte == nullptr) return;
    // An index without a host name gets an empty name, never the host's previous text.
    const char* nom = NomHote(index);
    CopieBornee(texte, kVstMaxParamStrLen + 1, nom != nullptr ? nom : "");
}

void CTeskVd::getParameterDisplay(VstInt32 index, char* texte)
{
    if (texte == nullptr) return;
    char local[kTaille];
    mSansUnite = 0;
    CopieBornee(local, sizeof(local), ParamToValue(index));
    AjouteTexte(local, sizeof(local), " ");
    if (mSansUnite == 0) AjouteTexte(local, sizeof(local), ParamToUnit(index));
    CopieBornee(texte, kVstMaxParamStrLen + 1, local);
}

bool CTeskVd::getParameterProperties(VstInt32 index, VstParameterProperties* proprietes)
{
    if (proprietes == nullptr) return false;
    CopieBornee(proprietes->label, sizeof(proprietes->label), ParamName(index, 0));
    const char* nom = NomHote(index);
    CopieBornee(proprietes->shortLabel, sizeof(proprietes->shortLabel), nom != nullptr ? nom : "");
    return index >= 0 && index < kNbrParametresHote;
}

char* CTeskVd::ParamName(int index, int)
{
    static const char* const noms[24] = {"Parameter 1",
                                         "Parameter 2",
                                         "Parameter 3",
                                         "Parameter 4",
                                         "Parameter 5",
                                         "Parameter 6",
                                         "Parameter 7",
                                         "Parameter 8",
                                         "General Output Level ",
                                         "Global Tuning ",
                                         "Pitch Bend",
                                         "Modulation Wheel",
                                         "Clock Rate",
                                         "Arpeggiator On/Off",
                                         "Arpeggiator Polyphonic",
                                         "Arpeggiator Up",
                                         "Arpeggiator Down",
                                         "Arpeggiator Octave",
                                         "Clock Rate MIDI Sync.",
                                         "KeybBoard Hold",
                                         "Delay On/Off ",
                                         "Chorus On/Off",
                                         "Phaser On/Off",
                                         "EQ On/Off"};
    if (index >= 0 && index < 24) return Texte(noms[index]);
    struct
    {
        int debut;
        const char* prefixe;
    } const voix[4] = {{75, "Voice posX"}, {91, "Voice posY"}, {107, "Voice modX"}, {123, "Voice modY"}};
    for (const auto& v : voix)
    {
        if (index >= v.debut && index < v.debut + 16)
        {
            Texte(v.prefixe);
            AjouteEntier(tTexteCommun, kTaille, index - v.debut);
            return tTexteCommun;
        }
    }
    switch (index)
    {
    case kSTEREO_ON: return Texte("Stereo ON");
    case kBYPASS_EFFETS: return Texte("Effects ByPass");
    case kVUE_PRESET_SAUVE: return Texte("Save the settings of the current preset");
    case kVUE_PRESET_BIBLIOTHEQUE: return Texte("Browse,Load,Tag,Delete,Export presets");
    default: return Texte("DEFAULT");
    }
}

char* CTeskVd::ParamToUnit(int index)
{
    const ParamProgramme_2_0* p = ProgrammeCourantRecord();
    auto record = [p](int n) { return p != nullptr ? LireFlottant(p->Valeurs[n]) : 0.0f; };
    const char* frequence = mFreqEnBpm != 0 ? "Bpm" : "Hz";
    switch (index)
    {
    case kGLOBAL_TUNE: return Texte("semitone");
    case kPITCH_BEND:
    case kMOLETTE:
    case kLFO_AMOUNT:
    case kNOISE_AMOUNT:
    case kADSR2_AMOUNT:
    case kVCO2_AMOUNT:
    case kSOURCE1_AMOUNT:
    case kSOURCE2_AMOUNT:
    case kDETUNE:
    case kDELAY_FEEDBACK_LEFT:
    case kDELAY_FEEDBACK_RIGHT:
    case kDELAY_DRYWET:
    case kCHORUS_AMOUNT:
    case kCHORUS_DRYWET: return Texte("%");
    case kCLOCK_RATE: return Texte(record(FlottantProgramme::ClockRateSync) >= 0.5f ? "" : frequence);
    case kCOARSE_TUNE_OSCILLATEUR1:
        return Texte(record(FlottantProgramme::RangeOscillateur1) >= 0.16666667f ? "s" : frequence);
    case kCOARSE_TUNE_OSCILLATEUR2:
        return Texte(record(FlottantProgramme::RangeOscillateur2) >= 0.16666667f ? "s" : frequence);
    case kFREQUENCE_FILTRE:
    case kPHASER_SPEED:
    case kPHASER_SWEEP:
    case kEQ_FREQ1:
    case kEQ_FREQ2: return Texte("Hz");
    case kGLIDE: return Texte("ms");
    case kDELAY_TIME_LEFT:
    case kDELAY_TIME_RIGHT: return Texte(record(FlottantProgramme::DelaySynchro) > 0.5f ? "" : "ms");
    case kCHORUS_SPEED: return Texte(frequence);
    case kEQ_GAIN1:
    case kEQ_GAIN2: return Texte("dB");
    default: return Texte("");
    }
}

char* CTeskVd::ParamToValue(int index)
{
    return ConvertParamToValue(index, getParameter(index));
}

char* CTeskVd::ConvertParamToValue(int index, float valeur)
{
    using C = CConvertisseursParametres;
    char* t = tTexteCommun;
    t[0] = 0;
    const ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (p == nullptr) return t;
    if ((index >= 0 && index <= kKNOB_PLAYER8) || index == kPITCH_BEND || index == kMOLETTE ||
        (index >= kSOURCE0_X && index <= kMODULE1_15_Y))
    {
        AjouteFixe(t, kTaille, 100.0 * valeur, 2);
        return t;
    }
    switch (index)
    {
    case kVOLUME_GENERAL: C::ParamVersNiv05(valeur, t); return t;
    case kGLOBAL_TUNE: ParamVersTuneOsc(1, &valeur, t, 0, 0, 0); return t;
    case kCLOCK_RATE:
        if (LireFlottant(p->Valeurs[FlottantProgramme::ClockRateSync]) >= 0.5f)
            C::ParamToDecompositionTempoClk(t, valeur);
        else
            ParamVersClkRate(&valeur, 0, t);
        return t;
    case kCLOCK_RATE_SYNC:
    case kDELAY_ON:
    case kCHORUS_ON:
    case kPHASER_ON:
    case kEQ_ON:
    case kREVERB_ON:
    case kBYPASS_EFFETS: return Texte(valeur >= 0.5f ? "On" : "Off");
    case kARP_CHORD_SEQUENCE:
    {
        // Reads at most the record's 32-byte chord field, terminated or not.
        const std::size_t n = strnlen(p->SequenceAccord, sizeof(p->SequenceAccord));
        for (std::size_t k = 0; k < n; ++k)
        {
            const char c = p->SequenceAccord[k];
            const char groupe[2] = {c, 0};
            AjouteTexte(t, kTaille, c == 'a' ? "10" : (c == 'b' ? "11" : (c == 'c' ? "12" : groupe)));
            AjouteTexte(t, kTaille, " ");
        }
        return t;
    }
    case kTEXTE_GROUPE_COURANT:
    case kTEXTE_SOUS_GROUPE_COURANT:
    {
        CSection section(*this); // the library is read only under the lock
        if (mGestionPreset != nullptr)
            mGestionPreset->RetourneNomGroupeCourant(t, index == kTEXTE_GROUPE_COURANT ? 7 : 8);
        return t;
    }
    case kTEXTE_PRESET_COURANT:
    {
        CSection section(*this);
        if (mGestionPreset != nullptr) mGestionPreset->RetourneNomPresetCourant(t);
        if (p->PresetEdite != 0) AjouteTexte(t, kTaille, "*");
        return t;
    }
    case kTEXTE_DATE_MODIFICATION:
    case kTEXTE_DATE_CREATION:
    case kTEXTE_NOM_FICHIER:
        if (mGestionPreset != nullptr)
        {
            CSection section(*this);
            if (index == kTEXTE_DATE_MODIFICATION)
                mGestionPreset->RetourneDateModificationCourant(t);
            else if (index == kTEXTE_DATE_CREATION)
                mGestionPreset->RetourneDateCreationCourant(t);
            else
                mGestionPreset->RetourneNomFichierCourant(t);
        }
        return t;
    case kTEXTE_VERSION:
    {
        // The version text: major 2, minor and third number from 2.56, and the build date.
        const float version = 2.56f - 2.0f;
        const int mineur = static_cast<int>(10.0f * version);
        const int troisieme =
            static_cast<int>(0.5f + 1000.0f * (version - 0.1f * static_cast<float>(mineur)));
        Texte("PL2.");
        AjouteEntier(t, kTaille, mineur);
        AjouteTexte(t, kTaille, ".");
        AjouteEntier(t, kTaille, troisieme);
        AjouteTexte(t, kTaille, " Aug 25 2020");
        return t;
    }
    case kCONTROLEUR_MIDI_SELECTION:
    {
        const float controleur = getParameter(kCONTROLEUR_MIDI_SELECTION);
        if (controleur >= 0.0f)
            AjouteEntier(t, kTaille, static_cast<int>(controleur));
        else
            Texte("None");
        return t;
    }
    case kTEXTE_PARAMETRE_MIDI_SELECTION:
    {
        const int emplacement = mIndexMidiSelection.load();
        if (getIndexMidifiable(emplacement) < 0) return Texte("Select a parameter");
        // The MIDI panel's name of the position, as its menu lists it; a position the menu does not list
        // (learnt on another control) reads the parameter's own name.
        if (const char* nom = TablesMidiPanneau::NomPosition(emplacement)) return Texte(nom);
        return ParamName(getIndexMidifiable(emplacement), 0);
    }
    default: break;
    }
    static const int codesChamp[7] = {9, 0, 1, 5, 6, 4, 2};
    CSection section(*this);
    if (index >= kTEXTE_CHAMP_PREMIER && index <= kTEXTE_CHAMP_DERNIER && mGestionPreset != nullptr)
    {
        const char* champ = mGestionPreset->RetourneNomChampCourant(codesChamp[index - kTEXTE_CHAMP_PREMIER]);
        if (champ != nullptr) CopieBornee(t, kTaille, champ);
        return t;
    }
    static const int codesCourant[7] = {0, 1, 5, 6, 4, -1, 2};
    if (index >= kTEXTE_TAG_PREMIER && index <= kTEXTE_TAG_DERNIER && index != kTEXTE_TAG_SANS &&
        mGestionPreset != nullptr)
        mGestionPreset->RetourneNomCourant(t, codesCourant[index - kTEXTE_TAG_PREMIER]);
    return t;
}

void CTeskVd::GetParamIdent(int index, char* texte)
{
    if (texte == nullptr) return;
    char motCle[CTableMotsCles::TailleMotCle + 4];
    float valeur = 0.0f;
    GetNomParametre(ProgrammeCourantRecord(), motCle, &valeur, index);
    CopieBornee(texte, 32, motCle);
}

int CTeskVd::GetNomParametre(ParamProgramme_2_0* programme, char* texte, float* valeur, int index)
{
    if (programme == nullptr)
    {
        std::strcpy(texte, CTableMotsCles::MotCleParDefaut);
        return kSansMotCle;
    }
    return CTableMotsCles::NomParametre(*programme, texte, valeur, index, tTexteCommun);
}

int CTeskVd::GetIndexVST(const char* motCle)
{
    return CTableMotsCles::IndexVST(motCle);
}

int CTeskVd::RetourneRaffraichissementVumetre()
{
    if (mZone == nullptr) return 10;
    const float v = LireFlottant(mZone->RafraichissementVumetre);
    return v == 0.0f ? 10 : (v == 1.0f ? 5 : 2);
}
