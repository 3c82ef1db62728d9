// The text image of a program: the parameter body of preset files (and, in table mode, of the
// defaults file) and the pattern body of sequencer pattern files, written and read line by line.
#include "plugin/ConvertisseursParametres.h"
#include "plugin/TeskVd.h"
#include "state/TypesBibliotheque.h"

#include "presets/LigneTexte.h"
#include "state/AccesFlottant.h"
#include "state/ParamProgramme.h"
#include "state/PlagesChunk.h"
#include "state/TableMotsCles.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
constexpr int kTailleJeton = 33;      // the plug-in's token reader keeps 32 characters
constexpr int kTailleValeurInfo = 63; // the information block's values may fill a 64-byte field
constexpr int kDernierIndexCorps =
    kOPTION_TRI_PATTERN_GROUPE; // the body walks every index up to the last option
constexpr int kNbrTrajectoires = 16;
constexpr int kNbrPlans = 3;
constexpr float kVersionCorps = 2.0f;
constexpr const char* kCleVersion = "VERSION_PRESET";
constexpr const char* kCleSequenceur = "SEQUENCEUR";
constexpr const char* kClePolyphonie = "POLYPHONIE";
constexpr const char* kCleInformation = "INFORMATION_SEQUENCER";
constexpr const char* kCleAccord = "ARP_CHORD_SEQUENCE";
constexpr const char* kCleNumPattern = "NUM_PRESET_SEQUENCER";
constexpr const char* kCleTrajectoire = "TRAJECTOIRE_NBR_POINT";
constexpr const char* kCleTrajectoireModul = "TRAJECTOIRE_MODUL_NBR_POINT";

constexpr int kBasesPlans[kNbrPlans] = {FlottantProgramme::PlanSequenceur0,
                                        FlottantProgramme::PlanSequenceur1,
                                        FlottantProgramme::PlanSequenceur2};
constexpr float kPasVide[kNbrPlans] = {0.5f, 0.5f, 0.0f}; // an empty step, plane by plane

struct stBlocTrajectoire
{
    const char* Cle;
    int Comptes; // record float of trajectory 0's point count
    int X;
    int Y;
};
constexpr stBlocTrajectoire kTrajectoires[] = {
    {kCleTrajectoire, FlottantProgramme::NbrPointsSpace, FlottantProgramme::TrajectoireSpaceX,
     FlottantProgramme::TrajectoireSpaceY},
    {kCleTrajectoireModul, FlottantProgramme::NbrPointsModul, FlottantProgramme::TrajectoireModulX,
     FlottantProgramme::TrajectoireModulY},
};

// The information block: the pattern's record, key by key, the texts then the identifier.
struct stChampInfo
{
    const char* Cle;
    std::size_t Decalage;
    std::size_t Taille;
};
constexpr stChampInfo kChampsInfo[] = {
    {"PRESET", offsetof(InfoPreset, Nom), sizeof(InfoPreset::Nom)},
    {"BANQUE", offsetof(InfoPreset, Banque), sizeof(InfoPreset::Banque)},
    {"AUTEUR", offsetof(InfoPreset, Auteur), sizeof(InfoPreset::Auteur)},
    {"STYLE", offsetof(InfoPreset, Genre), sizeof(InfoPreset::Genre)},
    {"FEELING", offsetof(InfoPreset, Feeling), sizeof(InfoPreset::Feeling)},
    {"TYPE", offsetof(InfoPreset, Type), sizeof(InfoPreset::Type)},
    {"PROJET", offsetof(InfoPreset, Projet), sizeof(InfoPreset::Projet)},
    {"CREATION", offsetof(InfoPreset, DateCreation), sizeof(InfoPreset::DateCreation)},
    {"MODIFICATION", offsetof(InfoPreset, DateModification), sizeof(InfoPreset::DateModification)},
};
constexpr const char* kCleIdentificateur = "IDENTIFICATEUR";

// A line "ADSR_x" sets both envelopes, unless the body also has the envelope-2 line of its own.
struct stCouplage
{
    const char* Cle;
    const char* Cle2;
    int Flottant2;
};
constexpr stCouplage kCouplages[] = {
    {"ADSR_TIME_FACTOR", "ADSR2_TIME_FACTOR", FlottantProgramme::Adsr2TimeFactor},
    {"ADSR_KEY_TRACK", "ADSR2_KEY_TRACK", FlottantProgramme::Adsr2KeyTrack},
};

char* ChampTexte(InfoPreset& info, const stChampInfo& c)
{
    return reinterpret_cast<char*>(&info) + c.Decalage;
}

int ComptePoints(float v)
{
    // A count comes from a float of the record; a trajectory holds 128 points.
    if (!(v > 0.0f)) return 0;
    return v >= static_cast<float>(FlottantProgramme::NombrePointsTrajectoire)
               ? FlottantProgramme::NombrePointsTrajectoire
               : static_cast<int>(v);
}

// Reads a key token and a float, the value clamped into [min, max]; a missing value keeps *valeur.
int LitPaire(FILE* f, float* valeur, float min, float max)
{
    char cle[kTailleJeton];
    if (CTeskVd::LectureChaine(f, cle) == 1) return 1;
    float v = 0.0f;
    bool valide = false;
    const int r = CTeskVd::LectureFloat(f, &v, &valide);
    if (valide) EcrireFlottant(*valeur, std::clamp(v, min, max));
    return r;
}

// Reads a count: an integer, cut to [0, max]; a missing count reads as 0.
int LitCompte(FILE* f, int* compte, int max)
{
    int n = 0;
    bool valide = false;
    const int r = CTeskVd::LectureEntier(f, &n, &valide);
    *compte = valide ? std::clamp(n, 0, max) : 0;
    return r;
}
// The head of a sequencer block: the step count (cut to 128), the POLYPHONIE key and the track count,
// which is cut to 8 but not used: all 8 tracks are always read. Returns the step count.
int LitEnteteSequenceur(FILE* f)
{
    int n = 0;
    int pistes = 0;
    char saut[kTailleJeton];
    LitCompte(f, &n, FlottantProgramme::NombrePas);
    CTeskVd::LectureChaine(f, saut);
    LitCompte(f, &pistes, FlottantProgramme::NombrePistes);
    return n;
}
} // namespace

// --- token converters

namespace
{
// A value stands on its key's line. Passes the "#" marks after the key (an empty field's included) and
// tells whether a value follows; a line end, a "!" or the end of the file first means the value is
// missing, and what follows is left in the stream for the next key (an empty field must not make the
// next key read as its value). Returns 1 at the end of the file, like the token readers.
int ValeurSurLaLigne(FILE* fichier, bool* presente)
{
    int c = std::fgetc(fichier);
    while (c == '#')
        c = std::fgetc(fichier);
    *presente = c != EOF && c != '\r' && c != '\n' && c != '!' && c != 0;
    if (c == EOF) return 1;
    std::ungetc(c, fichier);
    return 0;
}

// True when the token starts with a number after blanks and a sign: a text value is a missing value,
// never a zero.
bool CommenceParNombre(const char* jeton)
{
    while (*jeton == ' ' || *jeton == '\t')
        ++jeton;
    if (*jeton == '+' || *jeton == '-') ++jeton;
    if (*jeton == '.') ++jeton;
    return *jeton >= '0' && *jeton <= '9';
}
} // namespace

int CTeskVd::LectureFloat(FILE* fichier, float* out, bool* valide)
{
    bool presente = false;
    int r = ValeurSurLaLigne(fichier, &presente);
    char jeton[kTailleJeton] = "";
    if (presente) r = LectureChaine(fichier, jeton);
    // An empty, text or non-finite value is a missing value.
    const bool ok = presente && CommenceParNombre(jeton) && CLigneTexte::ConvertitFlottant(jeton, out);
    if (valide != nullptr) *valide = ok;
    return r;
}

int CTeskVd::LectureEntier(FILE* fichier, int* out, bool* valide)
{
    bool presente = false;
    int r = ValeurSurLaLigne(fichier, &presente);
    char jeton[kTailleJeton] = "";
    if (presente) r = LectureChaine(fichier, jeton);
    const bool ok = presente && CommenceParNombre(jeton) && CLigneTexte::ConvertitEntier(jeton, out);
    if (valide != nullptr) *valide = ok;
    return r;
}

// --- keyword to record field

int CTeskVd::AffecteParametre(ParamProgramme_2_0* programme, const char* motCle, float valeur)
{
    if (programme == nullptr || motCle == nullptr) return 0;
    stReglesAffectation regles;
    regles.GuiSuitPreset = mGuiSuitPreset.load() != 0;
    regles.NiveauSuitPreset = mNiveauSuitPreset.load() != 0;
    regles.VersionCopie = mVersionCopie;
    const int r = CTableMotsCles::AffecteParametre(*programme, motCle, valeur, regles);
    if (r == 0) return 0;
    // Values from files stay inside the ranges that the chunk loader accepts.
    for (const stMotCle& e : CTableMotsCles::Entrees())
        if (e.Affecte && e.Flottant >= 0 && std::strcmp(e.MotCle, motCle) == 0)
        {
            float* v = programme->Valeurs;
            EcrireFlottant(v[e.Flottant], CPlagesChunk::DansPlage(e.Flottant, LireFlottant(v[e.Flottant])));
            for (const stCouplage& c : kCouplages)
                if (std::strcmp(motCle, c.Cle) == 0)
                    EcrireFlottant(v[c.Flottant2],
                                   CPlagesChunk::DansPlage(c.Flottant2, LireFlottant(v[c.Flottant2])));
            break;
        }
    return r;
}

// --- callbacks of the preset libraries

int CTeskVd::EcritureParametres(FILE* fichier)
{
    bool ok = true;
    if (mTypePresetEnCours == kTypePreset)
        ok = EcritureParametresGen(fichier, 0);
    else if (mTypePresetEnCours == kTypePattern)
        ok = EcritureParametresSequencer(fichier);
    return ok ? 0 : 1;
}

int CTeskVd::LectureParametre(FILE* fichier)
{
    if (mTypePresetEnCours == kTypePreset)
        LectureParametreGen(fichier, 0);
    else if (mTypePresetEnCours == kTypePattern)
        LectureParametreSequencer(fichier);
    return 0;
}

// --- writers

bool CTeskVd::GestionFileParametre(ParamProgramme_2_0* programme, int genre, int index, const char* motCle,
                                   float valeur, FILE* fichier)
{
    if (programme == nullptr || fichier == nullptr) return false;
    CLigneTexte l;
    float* r = programme->Valeurs;
    switch (genre)
    {
    case kMotCleFlottant: return l.Cle(motCle).Flottant(valeur).Ecrit(fichier);
    case kMotCleTexte:
    {
        char accord[sizeof programme->SequenceAccord];
        CLigneTexte::NettoieTexte(accord, programme->SequenceAccord, sizeof accord);
        return l.Cle(motCle).Texte(accord).Ecrit(fichier);
    }
    case kMotCleBloc: break;
    default: return true;
    }
    bool ok = true;
    if (index == kSEQUENCEUR)
    {
        float clock = LireFlottant(r[FlottantMotCle::SEQ_NRB_CLOCK]);
        const int n = static_cast<int>(CConvertisseursParametres::ParamVersNbrClock(&clock));
        EcrireFlottant(r[FlottantMotCle::SEQ_NRB_CLOCK], clock);
        ok = l.Cle(kCleSequenceur).Entier(n).Ecrit(fichier) && ok;
        ok = l.Cle(kClePolyphonie).Entier(FlottantProgramme::NombrePistes).Ecrit(fichier) && ok;
        for (int piste = 0; piste < FlottantProgramme::NombrePistes; ++piste)
            for (int base : kBasesPlans)
                for (int s = 0; s < n; ++s)
                    ok = l.CleNumero(kCleSequenceur, s)
                             .Flottant(LireFlottant(r[base + FlottantProgramme::NombrePas * piste + s]))
                             .Ecrit(fichier) &&
                         ok;
        return ok;
    }
    if (index == kTRAJECTOIRE_NBR_POINT || index == kTRAJECTOIRE_MODUL_NBR_POINT)
    {
        const stBlocTrajectoire& b = kTrajectoires[index == kTRAJECTOIRE_NBR_POINT ? 0 : 1];
        ok = l.Cle(b.Cle).Entier(kNbrTrajectoires).Ecrit(fichier);
        for (int t = 0; t < kNbrTrajectoires; ++t)
        {
            const int c = ComptePoints(LireFlottant(r[b.Comptes + t]));
            ok = l.Cle(b.Cle).Entier(c).Ecrit(fichier) && ok;
            for (int base : {b.X, b.Y})
                for (int i = 0; i < c; ++i)
                    ok = l.CleNumero(b.Cle, i)
                             .Flottant(
                                 LireFlottant(r[base + FlottantProgramme::NombrePointsTrajectoire * t + i]))
                             .Ecrit(fichier) &&
                         ok;
        }
        return ok;
    }
    if (index == kBLOC_INFORMATION)
    {
        InfoPreset& info = programme->InfoPatternCourant;
        ok = l.Cle(kCleInformation).Ecrit(fichier);
        for (const stChampInfo& c : kChampsInfo)
        {
            char texte[sizeof info.Nom];
            CLigneTexte::NettoieTexte(texte, ChampTexte(info, c), std::min(sizeof texte, c.Taille));
            ok = l.Cle(c.Cle).Texte(texte).Ecrit(fichier) && ok;
        }
        return l.Cle(kCleIdentificateur).Entier(info.Identificateur).Ecrit(fichier) && ok;
    }
    return true;
}

bool CTeskVd::EcritureParametresGen(FILE* fichier, int modeTable)
{
    ParamProgramme_2_0* p = modeTable == 0 ? ProgrammeCourantRecord() : mTableValeurDefaut;
    if (p == nullptr || fichier == nullptr) return false;
    CLigneTexte l;
    bool ok = l.Cle(kCleVersion).Flottant(kVersionCorps).Ecrit(fichier);
    for (int index = 0; index <= kDernierIndexCorps; ++index)
    {
        char motCle[CTableMotsCles::TailleMotCle];
        float valeur = 0.0f;
        const int genre = CTableMotsCles::NomParametre(*p, motCle, &valeur, index, nullptr);
        ok = GestionFileParametre(p, genre, index, motCle, valeur, fichier) && ok;
    }
    ok = GestionFileParametre(p, kMotCleBloc, kBLOC_INFORMATION, nullptr, 0.0f, fichier) && ok;
    return ok && std::ferror(fichier) == 0;
}

bool CTeskVd::EcritureParametresSequencer(FILE* fichier)
{
    ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (p == nullptr || fichier == nullptr) return false;
    CLigneTexte l;
    bool ok = l.Cle(kCleVersion).Flottant(kVersionCorps).Ecrit(fichier);
    for (int index : {244, 240, 239, 12, 18})
    {
        char motCle[CTableMotsCles::TailleMotCle];
        float valeur = 0.0f;
        const int genre = CTableMotsCles::NomParametre(*p, motCle, &valeur, index, nullptr);
        ok = GestionFileParametre(p, genre, index, motCle, valeur, fichier) && ok;
    }
    ok = GestionFileParametre(p, kMotCleBloc, kSEQUENCEUR, kCleSequenceur, 0.0f, fichier) && ok;
    return ok && std::ferror(fichier) == 0;
}

// --- readers

void CTeskVd::LectureParametreGen(FILE* fichier, int modeTable)
{
    ParamProgramme_2_0* p = modeTable == 0 ? ProgrammeCourantRecord() : mTableValeurDefaut;
    if (p == nullptr || fichier == nullptr) return;
    float* r = p->Valeurs;
    bool enveloppe2Lue[std::size(kCouplages)] = {};
    char cle[kTailleJeton];
    while (LectureChaine(fichier, cle) == 0)
    {
        if (std::strcmp(cle, kCleVersion) == 0)
        {
            float v = 0.0f;
            bool valide = false;
            LectureFloat(fichier, &v, &valide);
            if (valide) mVersionCopie = v;
        }
        else if (std::strcmp(cle, kCleAccord) == 0)
        {
            char accord[kTailleJeton];
            if (LectureChaine(fichier, accord) == 1 && accord[0] == 0) break;
            // The field holds 31 characters; "-" is how an empty text is written.
            accord[sizeof p->SequenceAccord - 1] = 0;
            CLigneTexte::NettoieTexte(p->SequenceAccord, std::strcmp(accord, "-") == 0 ? "" : accord,
                                      sizeof p->SequenceAccord);
        }
        else if (std::strcmp(cle, kCleNumPattern) == 0)
        {
            float v = 0.0f;
            bool valide = false;
            LectureFloat(fichier, &v, &valide);
            if (valide) p->NumPresetSequencer = v >= 0.0f && v <= 100000.0f ? static_cast<int>(v) : 0;
        }
        else if (std::strcmp(cle, kCleSequenceur) == 0)
        {
            const int n = LitEnteteSequenceur(fichier);
            for (int piste = 0; piste < FlottantProgramme::NombrePistes; ++piste)
                for (int base : kBasesPlans)
                    for (int s = 0; s < n; ++s)
                        LitPaire(fichier, &r[base + FlottantProgramme::NombrePas * piste + s], 0.0f, 1.0f);
        }
        else if (std::strcmp(cle, kCleTrajectoire) == 0 || std::strcmp(cle, kCleTrajectoireModul) == 0)
        {
            const stBlocTrajectoire& b = kTrajectoires[std::strcmp(cle, kCleTrajectoire) == 0 ? 0 : 1];
            int trajectoires = 0;
            LitCompte(fichier, &trajectoires, kNbrTrajectoires);
            for (int t = 0; t < kNbrTrajectoires; ++t)
            {
                char saut[kTailleJeton];
                int c = 0;
                LectureChaine(fichier, saut);
                LitCompte(fichier, &c, FlottantProgramme::NombrePointsTrajectoire);
                EcrireFlottant(r[b.Comptes + t], static_cast<float>(c));
                const stPlageChunk* plage = CPlagesChunk::Plage(b.X);
                for (int base : {b.X, b.Y})
                    for (int i = 0; i < c; ++i)
                        LitPaire(fichier, &r[base + FlottantProgramme::NombrePointsTrajectoire * t + i],
                                 plage->Min, plage->Max);
            }
        }
        else if (std::strcmp(cle, kCleInformation) == 0)
        {
            InfoPreset& info = p->InfoPatternCourant;
            for (const stChampInfo& c : kChampsInfo)
            {
                char saut[kTailleJeton];
                char valeur[kTailleValeurInfo + 1];
                LectureChaine(fichier, saut);
                CLigneTexte::LectureChaineBrute(fichier, valeur, kTailleValeurInfo);
                if (std::strlen(valeur) < c.Taille)
                    CLigneTexte::NettoieTexte(ChampTexte(info, c), valeur, c.Taille);
            }
            char saut[kTailleJeton];
            int identificateur = 0;
            bool valide = false;
            LectureChaine(fichier, saut);
            LectureEntier(fichier, &identificateur, &valide);
            if (valide) info.Identificateur = std::max(identificateur, -1);
        }
        else
        {
            float v = 0.0f;
            bool valide = false;
            const int fin = LectureFloat(fichier, &v, &valide);
            if (valide)
            {
                // An explicit envelope-2 line wins over the coupling of the envelope-1 line, in any order.
                float garde[std::size(kCouplages)];
                for (std::size_t k = 0; k < std::size(kCouplages); ++k)
                {
                    if (std::strcmp(cle, kCouplages[k].Cle2) == 0) enveloppe2Lue[k] = true;
                    garde[k] = LireFlottant(r[kCouplages[k].Flottant2]);
                }
                AffecteParametre(p, cle, v);
                for (std::size_t k = 0; k < std::size(kCouplages); ++k)
                    if (enveloppe2Lue[k] && std::strcmp(cle, kCouplages[k].Cle) == 0)
                        EcrireFlottant(r[kCouplages[k].Flottant2], garde[k]);
            }
            if (fin == 1) break;
        }
    }
}

void CTeskVd::LectureParametreSequencer(FILE* fichier)
{
    ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (p == nullptr || fichier == nullptr) return;
    float* r = p->Valeurs;
    char cle[kTailleJeton];
    while (LectureChaine(fichier, cle) == 0)
    {
        if (std::strcmp(cle, kCleVersion) == 0)
        {
            float v = 0.0f;
            LectureFloat(fichier, &v);
        }
        else if (std::strcmp(cle, kCleSequenceur) == 0)
        {
            const int n = LitEnteteSequenceur(fichier);
            for (int piste = 0; piste < FlottantProgramme::NombrePistes; ++piste)
                for (int k = 0; k < kNbrPlans; ++k)
                {
                    float* plan = r + kBasesPlans[k] + FlottantProgramme::NombrePas * piste;
                    for (int s = 0; s < FlottantProgramme::NombrePas; ++s)
                        EcrireFlottant(plan[s], kPasVide[k]);
                    for (int s = 0; s < n; ++s)
                        LitPaire(fichier, &plan[s], 0.0f, 1.0f);
                }
        }
        else
        {
            float v = 0.0f;
            bool valide = false;
            const int fin = LectureFloat(fichier, &v, &valide);
            if (valide) AffecteParametre(p, cle, v);
            if (fin == 1) break;
        }
    }
}
