// Binding the preset libraries to the programs: locating the memories' presets in the libraries,
// the managers' current places, the tag texts, and the conversion of old-form pad routings.
#include "plugin/TeskVd.h"

#include "editor/TeskVdEdit.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"
#include "state/AccesFlottant.h"
#include "state/TableMotsCles.h"

#include <cstddef>
#include <cstring>

namespace
{
// Pairs (destination, amount) of the pad routing converted from the old form, in this order.
constexpr int kPaires[4][2] = {{279, 139}, {280, 140}, {281, 141}, {282, 142}};
// Dates before which pad routings were saved in the old form: day, month and year fields below these.
constexpr int kJourLimite = 20;
constexpr int kMoisLimite = 4;
constexpr int kAnneeLimite = 2020;
constexpr const char* kDateDefaut = "default";
// The mark's byte of each memory in the zone's reserved bytes, and its value.
constexpr std::size_t kOctetMarque[2] = {0, 1};
constexpr unsigned char kMarqueConvertie = 0xC5;

// atoi of n characters of the text from position debut; 0 past its end.
int Champ(const char* texte, std::size_t longueur, std::size_t debut, std::size_t n)
{
    if (debut >= longueur) return 0;
    char morceau[8] = {};
    std::memcpy(morceau, texte + debut, std::min(n, longueur - debut));
    int v = 0;
    return CLigneTexte::ConvertitEntier(morceau, &v) ? v : 0;
}

int Flottant(int index)
{
    const stMotCle* e = CTableMotsCles::ParIndex(index);
    return e != nullptr ? e->Flottant : -1;
}
} // namespace

void CTeskVd::CopieProgramme(ParamProgramme_2_0& destination, const ParamProgramme_2_0& source)
{
    for (int i = 0; i < FlottantProgramme::NombreFlottants; ++i)
        EcrireFlottant(destination.Valeurs[i], LireFlottant(source.Valeurs[i]));
    constexpr std::size_t kQueue = offsetof(ParamProgramme_2_0, InfoPresetCourant);
    std::memcpy(reinterpret_cast<char*>(&destination) + kQueue,
                reinterpret_cast<const char*>(&source) + kQueue, sizeof(ParamProgramme_2_0) - kQueue);
}

void CTeskVd::MarqueConversion(ParamProgramme_2_0* programme, bool convertie)
{
    if (mZone == nullptr || programme == nullptr) return;
    const int memoire =
        programme == &mZone->Programmes[1] ? 1 : (programme == &mZone->Programmes[0] ? 0 : -1);
    if (memoire < 0) return;
    mZone->Reserve98192[kOctetMarque[memoire]] = convertie ? kMarqueConvertie : 0;
}

bool CTeskVd::ConversionFaite(const ParamProgramme_2_0* programme) const
{
    if (mZone == nullptr || programme == nullptr) return true;
    const int memoire =
        programme == &mZone->Programmes[1] ? 1 : (programme == &mZone->Programmes[0] ? 0 : -1);
    return memoire < 0 || mZone->Reserve98192[kOctetMarque[memoire]] == kMarqueConvertie;
}

void CTeskVd::CompatibilitVoiceXY(ParamProgramme_2_0* programme)
{
    if (programme == nullptr || ConversionFaite(programme)) return;
    MarqueConversion(programme, true);
    const char* date = programme->InfoPresetCourant.DateModification;
    const std::size_t longueur = strnlen(date, sizeof programme->InfoPresetCourant.DateModification);
    // The default program carries no date and was never saved in the old form.
    if (std::strncmp(date, kDateDefaut, longueur) == 0 && longueur == std::strlen(kDateDefaut)) return;
    const std::size_t debut = longueur > 0 && date[0] == ' ' ? 1 : 0;
    const int premier = Champ(date, longueur, debut, 3);
    const int second = Champ(date, longueur, debut + 3, 3);
    const int troisieme = Champ(date, longueur, debut + 6, 5);
    if (!(troisieme < kAnneeLimite && second < kMoisLimite && premier < kJourLimite)) return;
    float* r = programme->Valeurs;
    const int mode = Flottant(kTYPE_MODULATION_NOUVELLE);
    if (mode < 0) return;
    for (const auto& paire : kPaires)
    {
        const int destination = Flottant(paire[0]);
        const int amount = Flottant(paire[1]);
        if (destination < 0 || amount < 0) continue;
        float d = LireFlottant(r[destination]);
        float a = LireFlottant(r[amount]);
        float m = LireFlottant(r[mode]);
        CAlgoTeskVd::TransformStickToMenu(&d, &a, &m);
        EcrireFlottant(r[destination], d);
        EcrireFlottant(r[amount], a);
        EcrireFlottant(r[mode], m);
    }
}

void CTeskVd::MajNomChunk()
{
    CSection section(*this);
    if (mGestionPreset != nullptr) mGestionPreset->MajNomChunk();
    if (mGestionPattern != nullptr) mGestionPattern->MajNomChunk();
}

void CTeskVd::RechercheNumeroEnCours()
{
    CSection section(*this);
    mTypePresetEnCours = kTypePreset;
    if (mGestionPreset != nullptr) mGestionPreset->RechercheNumeroEnCours(1);
    mTypePresetEnCours = kTypePattern;
    const int r = mGestionPattern != nullptr ? mGestionPattern->RechercheNumeroEnCours(1) : 0;
    if (mEditeurInactif != nullptr) mEditeurInactif->MiseAjourMenuPresetSequencer(r == 0 ? 1 : 0);
}

int CTeskVd::MiseAJourIndexCourant()
{
    CSection section(*this);
    ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (p == nullptr) return 0;
    if (mGestionPreset != nullptr) mGestionPreset->MiseAJourIndexCourant(p->InfoPresetCourant.Numero);
    if (mGestionPattern != nullptr) mGestionPattern->MiseAJourIndexCourant(p->InfoPatternCourant.Numero);
    MiseAJourCacheListes();
    return 0;
}

void CTeskVd::MajAPartirNom()
{
    CSection section(*this);
    mTypePresetEnCours = kTypePreset;
    if (mGestionPreset != nullptr) mGestionPreset->MajAPartirNom(1);
    mTypePresetEnCours = kTypePattern;
    if (mGestionPattern != nullptr) mGestionPattern->MajAPartirNom(1);
    MiseAJourAffichePreset(1);
}
