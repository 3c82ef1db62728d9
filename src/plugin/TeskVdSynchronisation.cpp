// Editor synchronisation: the editor idle's refresh (dirty parameters, keyboard lights, wheels, the
// pitch wheel's return, the sequencer position, pads and activity lights), the per-parameter push with
// its table of index ranges and the full push. The actions of the editor-only indices are in
// TeskVdActionsGUI.cpp.
//
// Everything here runs under the plug-in's lock, on the editor's thread (its idle) or on whatever thread
// changed a parameter; the editor turns a push from a thread other than its own into a mark for its
// next idle.
#include "editor/TeskVdEdit.h"
#include "plugin/ConvertisseursParametres.h"
#include "plugin/TeskVd.h"
#include "state/AccesFlottant.h"
#include "state/IndexParametres.h"

#include <cmath>

namespace
{
constexpr int kNbrNotes = 128;
constexpr float kSeuil = 0.5f;
constexpr float kZeroRoue = 0.0001f;
// Sequencer step and clock digits, track lights, the time slot.
constexpr int kNbrPistes = 8;
constexpr int kNbrVoix = 16;
constexpr int kVoixSequenceur = 8;
// Pad redraws and the LFO2 light.
constexpr int kCompteurLent = 80;
constexpr int kPlansSequenceur[3] = {FlottantProgramme::PlanSequenceur0, FlottantProgramme::PlanSequenceur1,
                                     FlottantProgramme::PlanSequenceur2};
// The octave zoom's three ranges (1, 2 and 4 octaves shown) and the look of its offset control for each.
constexpr float kTiersZoom = 1.0f / 3.0f;
constexpr int kOctavesZoom[3] = {1, 2, 4};
constexpr int kTypesZoom[3] = {1, 2, 0};
constexpr int kZoomSansVelocite = 2; // the whole range, while the velocity plane is shown
// Per pad (space, modulation): the stored mode above which the trajectories are shown, the first point
// of the voices (the space pad's points 0 and 1 are the two microphones) and the record's blocks.
struct stPadRecord
{
    float limiteMode;
    int modeStocke;
    int premierPoint;
    int trajectoireX;
    int trajectoireY;
    int nbrPoints;
    int positionX;
    int positionY;
};
constexpr stPadRecord kPadsRecord[2] = {
    {2.0f, FlottantProgramme::TypeSpaceDynamique, 2, FlottantProgramme::TrajectoireSpaceX,
     FlottantProgramme::TrajectoireSpaceY, FlottantProgramme::NbrPointsSpace, FlottantProgramme::SourceX0,
     FlottantProgramme::SourceY0},
    {0.0f, FlottantProgramme::TypeModulDynamique, 0, FlottantProgramme::TrajectoireModulX,
     FlottantProgramme::TrajectoireModulY, FlottantProgramme::NbrPointsModul, FlottantProgramme::ModuleX0,
     FlottantProgramme::ModuleY0},
};

// A digit d is sent as the centre of the d-th of ten bins.
float Chiffre(int d)
{
    return (static_cast<float>(d) + 0.5f) / 10.0f;
}

enum eEnvoi
{
    kRienSousLimite, // nothing (indices below 336 the table leaves out)
    kPousse,         // the parameter's own value, re-read
    kFiltre,         // the three filter-type buttons from the stored type
    kPadSpace,       // only the space pad's redraw
    kPadModulation,  // only the modulation pad's redraw
    kMenuMacro,      // the menu, then the knob it assigns
    kNoiseLfo2,      // the switch, then its light
    kPad0,
    kPad1,
    kPolyphonie,
    kVueSequenceur,
    kSelecteurAB,
    kTriPreset,
    kTriPattern,
    kVuePreset,
    kBoutonAB,
    kAction, // an editor-only action (else the caller's value)
    kValeurAppelant
};

struct stPlage
{
    int premier;
    int dernier;
    eEnvoi envoi;
};

// The per-parameter push, by index range; an index in no range gets the caller's value from 336 up.
constexpr stPlage kPlages[] = {
    {0, 24, kPousse},
    {kTYPE_FILTRE_BOUTON1, kTYPE_FILTRE_BOUTON3, kFiltre},
    {28, 71, kPousse},
    {72, 106, kPadSpace},
    {107, 138, kPadModulation},
    {139, 173, kPousse},
    {kTYPE_FILTRE_PARAM, kTYPE_FILTRE_PARAM, kFiltre},
    {175, 243, kPousse},
    {244, 244, kVueSequenceur},
    {245, 257, kPousse},
    {258, 265, kMenuMacro},
    {266, 267, kPousse},
    {268, 268, kNoiseLfo2},
    {269, 282, kPousse},
    {283, 283, kPad0},
    {284, 284, kPousse},
    {285, 286, kPad0},
    {287, 287, kPad1},
    {288, 288, kPousse},
    {289, 290, kPad1},
    {291, 299, kPousse},
    {300, 300, kVueSequenceur},
    {301, 303, kPousse},
    {304, 304, kPolyphonie},
    {305, 315, kVueSequenceur},
    {316, 317, kPousse},
    {kSELECTEUR_AB, kSELECTEUR_AB, kSelecteurAB},
    {319, 330, kPousse},
    {kOPTION_TRI_PRESET_SOUS_GROUPE, kOPTION_TRI_PRESET_GROUPE, kTriPreset},
    {kOPTION_SUSTAIN_PEDAL, kOPTION_SUSTAIN_PEDAL, kPousse},
    {kOPTION_TRI_PATTERN_SOUS_GROUPE, kOPTION_TRI_PATTERN_GROUPE, kTriPattern},
    {kVUE_PRESET_SAUVE, kVUE_PRESET_BIBLIOTHEQUE, kVuePreset},
    {kSEQ_ANNULE1, kSEQ_ANNULE2, kAction},
    {kBOUTON_PROGRAMME_A, kBOUTON_PROGRAMME_B, kBoutonAB},
    {kCONTROLEUR_MIDI_SELECTION, 438, kAction},
    {442, 455, kAction},
    {459, 460, kAction},
    {461, 461, kPadSpace},
    {484, 485, kAction},
};

// The program's curves and triggers of every track, shown over the pattern's clock count.
void PousseCourbesSequencer(TeskVdEdit& e, const ParamProgramme_2_0& p)
{
    float clock = LireFlottant(p.Valeurs[FlottantMotCle::SEQ_NRB_CLOCK]);
    const int n = static_cast<int>(CConvertisseursParametres::ParamVersNbrClock(&clock));
    float plan[FlottantProgramme::NombrePas];
    for (int numero = 0; numero < 3; ++numero)
        for (int piste = 0; piste < kNbrPistes; ++piste)
        {
            LireFlottants(&p.Valeurs[kPlansSequenceur[numero] + FlottantProgramme::NombrePas * piste], plan,
                          FlottantProgramme::NombrePas);
            if (numero < 2)
                e.MiseAJourCourbeSequencer(2 * piste + numero, plan, n);
            else
                e.MiseAJourTriggSequencer(piste, plan, n);
        }
}

// A pad in trajectory mode shows each voice's recorded trajectory and, unless the user holds that voice,
// its initial position.
void PousseTrajectoires(TeskVdEdit& e, const ParamProgramme_2_0& p, int pad, const std::atomic<int>* tenues)
{
    const stPadRecord& r = kPadsRecord[pad];
    if (LireFlottant(p.Valeurs[r.modeStocke]) <= r.limiteMode) return;
    float x[FlottantProgramme::NombrePointsTrajectoire];
    float y[FlottantProgramme::NombrePointsTrajectoire];
    for (int i = 0; i < kNbrVoix; ++i)
    {
        const int debut = FlottantProgramme::NombrePointsTrajectoire * i;
        LireFlottants(&p.Valeurs[r.trajectoireX + debut], x, FlottantProgramme::NombrePointsTrajectoire);
        LireFlottants(&p.Valeurs[r.trajectoireY + debut], y, FlottantProgramme::NombrePointsTrajectoire);
        const int point = r.premierPoint + i;
        e.MiseAjourTrajectoire2D(pad, point, x, y,
                                 static_cast<int>(LireFlottant(p.Valeurs[r.nbrPoints + i])));
        if (tenues[i].load() == 0)
            e.MiseAjourPositionInit2D(pad, point, LireFlottant(p.Valeurs[r.positionX + i]),
                                      LireFlottant(p.Valeurs[r.positionY + i]));
    }
}

eEnvoi Envoi(int index)
{
    for (const stPlage& p : kPlages)
        if (index >= p.premier && index <= p.dernier) return p.envoi;
    return index > kOPTION_TRI_PATTERN_GROUPE ? kValeurAppelant : kRienSousLimite;
}

// While recording, the program follows the engine step by step: a preset or pattern saved meanwhile holds
// what was recorded so far, and the sequencer view shows it.
void CopiePistesEnregistrees(CAlgoTeskVd& moteur, TeskVdEdit& e, ParamProgramme_2_0& p)
{
    const int n = moteur.GetSeqCompteurAffiche(1);
    const bool velocite = LireFlottant(p.Valeurs[FlottantMotCle::SEQ_CHECK_VELO]) >= kSeuil;
    for (int piste = 0; piste < kNbrPistes; ++piste)
    {
        if (moteur.IsSeqRecorded(piste) == 0) continue;
        float plans[3][FlottantProgramme::NombrePas];
        for (int plan = 0; plan < 3; ++plan)
        {
            moteur.GetSeqData(plan, piste, plans[plan]);
            EcrireFlottants(&p.Valeurs[kPlansSequenceur[plan] + FlottantProgramme::NombrePas * piste],
                            plans[plan], FlottantProgramme::NombrePas);
        }
        e.MiseAJourCourbeSequencer(2 * piste + (velocite ? 1 : 0), plans[velocite ? 1 : 0], n);
        e.MiseAJourTriggSequencer(piste, plans[2], n);
    }
}
} // namespace

void CTeskVd::IdleFunction()
{
    if (!mInitialise.load() || mEditeurInactif == nullptr) return;
    CSection section(*this);
    TeskVdEdit* e = mEditeurInactif;
    ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (e->MustUpdateComposants() != 0) ReprogrammationGUI();
    if (mRafraichirEditeur.exchange(0) != 0) e->setDurty();
    const int clavier = mRafraichirClavier.load() + mAlgo.IsGUIClavierChanged();
    mRafraichirClavier.store(clavier > 0 ? clavier - 1 : 0);
    if (clavier > 0)
    {
        const bool tenu = p && LireFlottant(p->Valeurs[FlottantProgramme::KeybHold]) >= kSeuil;
        for (int note = 0; note < kNbrNotes; ++note)
            if (mAlgo.IsNoteActive(note))
                e->MiseAJourClavier(kCLAVIER, note, 1);
            else if (!tenu)
                e->MiseAJourClavier(kCLAVIER, note, 0);
    }
    if (mRafraichirRoues.exchange(0) != 0)
    {
        e->MiseAjourComposantGraphique(kMOLETTE, getParameter(kMOLETTE));
        e->MiseAjourComposantGraphique(kPITCH_BEND, getParameter(kPITCH_BEND));
    }
    if (mBoutonEnfonce.load() == 0)
    {
        mPositionEditee.store(0);
        if (mPitchBendTouche.load() != 0)
        {
            float b = 2.0f * getParameter(kPITCH_BEND) - 1.0f;
            if (b == 0.0f)
                mPitchBendTouche.store(0);
            else
            {
                b *= 0.5f;
                if (b > -kZeroRoue && b < kZeroRoue) b = 0.0f;
                setParameter(kPITCH_BEND, (b + 1.0f) * 0.5f);
            }
        }
    }
    if (mParametreModifieGlobal.load() != 0)
    {
        for (int i = 0; i < kNbrParametres; ++i)
            if (mParametreModifie[i].exchange(0) != 0) MajGUIParametre(i, getParameter(i));
        if (mNiveauSetParameter.load() == 0) mParametreModifieGlobal.store(0);
    }
    LissageControlMIDI_GUI();
    ++mCompteurVumetre;
    ++mCompteurIdleLent;
    if (mChargementChunk.load() != 0) return;
    if (!e->IsFenetreOuverte())
    {
        if (mAlgo.SeqGetPasSuivant(1) != 0)
        {
            const int pas = mAlgo.GetSeqCompteurAffiche(0) + 1;
            const int h = static_cast<int>(pas * 0.01);
            const int t = static_cast<int>((pas - 100 * h) * 0.1);
            e->MiseAjourComposantGraphique(kCENTAINES_PAS, Chiffre(h));
            e->MiseAjourComposantGraphique(kDIZAINES_PAS, Chiffre(t));
            e->MiseAjourComposantGraphique(kUNITES_PAS, Chiffre(pas - 100 * h - 10 * t));
            for (int piste = 0; piste < kNbrPistes; ++piste)
            {
                mSeqTriggAffiche[piste] = mAlgo.IsSeqTrigg(piste);
                e->MiseAjourComposantGraphique(kLUMIERE_PISTE_PREMIERE + piste,
                                               static_cast<float>(mSeqTriggAffiche[piste]));
            }
            e->MiseAJourTimeSlotSequencer(pas - 1);
            if (p && LireFlottant(p->Valeurs[FlottantMotCle::SEQUENCER_REC]) > kSeuil)
                CopiePistesEnregistrees(mAlgo, *e, *p);
        }
        else if (mAlgo.IsSeqRunning() == 0)
            for (int piste = 0; piste < kNbrPistes; ++piste)
            {
                mSeqTriggAffiche[piste] = 0;
                e->MiseAjourComposantGraphique(kLUMIERE_PISTE_PREMIERE + piste, 0.0f);
            }
    }
    if (mModulationsInitModifiees.exchange(0) != 0 && p)
        for (int i = 0; i < kNbrVoix; ++i)
            if (mVoixPadModulation[i].load() == 0)
                e->MiseAjourPositionInit2D(1, i, LireFlottant(p->Valeurs[FlottantProgramme::ModuleX0 + i]),
                                           LireFlottant(p->Valeurs[FlottantProgramme::ModuleY0 + i]));
    if (mPositionsInitModifiees.exchange(0) != 0 && p)
        for (int i = 0; i < kNbrVoix; ++i)
            if (mVoixPadPosition[i].load() == 0)
                e->MiseAjourPositionInit2D(0, i + 2,
                                           LireFlottant(p->Valeurs[FlottantProgramme::SourceX0 + i]),
                                           LireFlottant(p->Valeurs[FlottantProgramme::SourceY0 + i]));
    e->MiseAjourComposantGraphique(kPAD_SPACE, 0.0f);
    e->MiseAjourComposantGraphique(kPAD_MODULE, 0.0f);
    if (mCompteurVumetre < RetourneRaffraichissementVumetre()) return;
    mCompteurVumetre = 0;
    for (int voix = 0; voix < kNbrVoix; ++voix)
    {
        const int actif = mAlgo.IsSEMTrigg(voix) || (voix < kVoixSequenceur && mSeqTriggAffiche[voix]);
        e->MiseAjourComposant2D(voix, actif ? 1 : 0);
    }
    if (mCompteurIdleLent >= kCompteurLent)
    {
        mCompteurIdleLent = 0;
        for (int i = kSEQUENCER_VOICE_SELECT1; i <= kSEQUENCER_VOICE_SELECT8; ++i)
            e->MiseAjourComposantGraphique(i, getParameter(i));
        mAlgo.IdleFonction();
    }
}

void CTeskVd::ReprogrammationGUI()
{
    for (int i = 0; i <= kOPTION_TRI_PATTERN_GROUPE; ++i)
        MajGUIParametre(i, getParameter(i));
    MajGUIParametre(kTEXTE_CHAMP_PREMIER, 0.0f);
}

void CTeskVd::MajGUIParametre(int index, float valeur)
{
    TeskVdEdit* e = mEditeurInactif;
    if (e == nullptr) return;
    CSection section(*this);
    auto pousse = [&](int i) { e->MiseAjourComposantGraphique(i, getParameter(i)); };
    auto selecteurAB = [&](bool a)
    {
        e->ChangementTypeComposant(kCOPIE_PROGRAMME, a ? 0 : 1);
        e->MiseAjourComposantGraphique(kBOUTON_PROGRAMME_A, a ? 1.0f : 0.0f);
        e->MiseAjourComposantGraphique(kBOUTON_PROGRAMME_B, a ? 0.0f : 1.0f);
    };
    auto chiffres = [&](int n, int centaines, int dizaines, int unites)
    {
        const int h = static_cast<int>(n * 0.01);
        const int t = static_cast<int>((n - 100 * h) * 0.1);
        e->MiseAjourComposantGraphique(centaines, Chiffre(h));
        e->MiseAjourComposantGraphique(dizaines, Chiffre(t));
        e->MiseAjourComposantGraphique(unites, Chiffre(n - 100 * h - 10 * t));
    };
    switch (Envoi(index))
    {
    case kRienSousLimite: break;
    case kPousse: pousse(index); break;
    case kFiltre:
    {
        const float t = getParameter(kTYPE_FILTRE_PARAM);
        const int type = t == 0.0f ? 0 : (t == 1.0f ? 1 : (t == 2.0f ? 2 : -1));
        if (type >= 0)
            for (int b = 0; b < 3; ++b)
                e->MiseAjourComposantGraphique(kTYPE_FILTRE_BOUTON1 + b, b == type ? 1.0f : 0.0f);
        break;
    }
    case kPadSpace: e->MiseAjourComposantGraphique(kPAD_SPACE, 0.0f); break;
    case kPadModulation: e->MiseAjourComposantGraphique(kPAD_MODULE, 0.0f); break;
    case kMenuMacro:
        pousse(index);
        pousse(index - kMEMU_PLAYER1 + kKNOB_PLAYER1);
        break;
    case kNoiseLfo2:
    {
        const float v = getParameter(index);
        e->MiseAjourComposantGraphique(index, v);
        e->MiseAjourComposantGraphique(kLUMIERE_NOISE_LFO2, v < kSeuil ? 1.0f : 0.0f);
        break;
    }
    case kPad0:
    case kPad1:
    {
        // The pads are not built in this configuration: their switches and mode are pushed, the
        // trajectory and room hooks receive the state.
        const bool space = Envoi(index) == kPad0;
        const int mode = space ? 283 : 287;
        const float a = getParameter(mode + 2);
        const float b = getParameter(mode + 3);
        const float m = getParameter(mode);
        const int pad = space ? 0 : 1;
        e->MiseAjourComposantGraphique(mode + 2, a);
        e->MiseAjourComposantGraphique(mode + 3, b);
        e->MiseAjourAfficheRoom(pad, a, b);
        if (m < (space ? 3.0f : 1.0f))
        {
            e->MiseAjourActiveTrajectoire2D(pad, 0);
            e->MiseAjourAfficheRoom(pad, 0.0f, b);
        }
        else
            e->MiseAjourActiveTrajectoire2D(pad, 1);
        e->MiseAjourComposantGraphique(mode, m);
        if (ParamProgramme_2_0* p = ProgrammeCourantRecord())
            PousseTrajectoires(*e, *p, pad, space ? mVoixPadPosition : mVoixPadModulation);
        break;
    }
    case kPolyphonie:
        pousse(index);
        for (int i = 0; i < kNbrVoix; ++i)
        {
            const int a = mAlgo.IsVoixAffectee(i);
            e->MiseAjourPoint2D(0, 75 + i, 91 + i, a);
            e->MiseAjourPoint2D(1, 107 + i, 123 + i, a);
        }
        break;
    case kVueSequenceur:
        chiffres(mAlgo.GetSeqCompteurAffiche(1), kCENTAINES_CLOCK, kDIZAINES_CLOCK, kUNITES_CLOCK);
        pousse(index);
        {
            const bool pitch = getParameter(kSEQ_CHECK_VELO) < kSeuil;
            e->SelectVelocite(pitch ? 0 : 1);
            for (int piste = 0; piste < kNbrPistes; ++piste)
                e->SelectCourbe(piste, getParameter(kSEQ_CHECK1 + piste) >= kSeuil ? 1 : 0);
            const float z = getParameter(kSEQ_ZOOM_OCTAVE);
            const int plage =
                !pitch ? kZoomSansVelocite : (z < kTiersZoom ? 0 : (z < 2.0f * kTiersZoom ? 1 : 2));
            e->SelectZoomOctave(kOctavesZoom[plage], getParameter(kSEQ_ZOOM_OCTAVE_OFFSET));
            e->ChangementTypeComposant(kSEQ_ZOOM_OCTAVE_OFFSET, kTypesZoom[plage]);
        }
        pousse(kSEQ_ZOOM_OCTAVE_OFFSET);
        pousse(kSEQUENCEUR);
        if (ParamProgramme_2_0* p = ProgrammeCourantRecord()) PousseCourbesSequencer(*e, *p);
        for (int i = kSEQ_CHECK1; i <= kSEQ_CHECK_VELO; ++i)
            pousse(i);
        break;
    case kSelecteurAB: selecteurAB(getParameter(kSELECTEUR_AB) < kSeuil); break;
    case kTriPreset:
        ChangementTriGroupe(1, index == kOPTION_TRI_PRESET_SOUS_GROUPE ? 7 : 8,
                            static_cast<int>(getParameter(index)));
        pousse(index);
        break;
    case kTriPattern:
        ChangementTriGroupe(24, index == kOPTION_TRI_PATTERN_SOUS_GROUPE ? 7 : 8,
                            static_cast<int>(getParameter(index)));
        pousse(index);
        break;
    case kVuePreset:
        e->MiseAjourComposantGraphique(kVUE_PRESET_SAUVE, index == kVUE_PRESET_SAUVE ? 1.0f : 0.0f);
        e->MiseAjourComposantGraphique(kVUE_PRESET_BIBLIOTHEQUE, index == kVUE_PRESET_SAUVE ? 0.0f : 1.0f);
        e->UpdateMenuField(-1);
        break;
    case kBoutonAB:
        selecteurAB(getParameter(kSELECTEUR_AB) < kSeuil);
        MajAPartirNom();
        break;
    case kAction:
        if (ActionGUIParametre(index, valeur, e)) break;
        e->MiseAjourComposantGraphique(index, valeur);
        break;
    case kValeurAppelant: e->MiseAjourComposantGraphique(index, valeur); break;
    }
    ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (p == nullptr) return;
    if (p->PresetEdite != p->PresetEditeAffiche)
    {
        p->PresetEditeAffiche = p->PresetEdite;
        e->MiseAjourComposantGraphique(kTEXTE_PRESET_COURANT, valeur);
    }
    if (p->PatternEdite != p->PatternEditeAffiche)
    {
        p->PatternEditeAffiche = p->PatternEdite;
        e->MiseAjourComposantGraphique(kNOM_NOUVEAU_PRESET, valeur);
        e->MiseAjourMenuPresetSequencer(0);
    }
}
