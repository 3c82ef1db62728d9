// The current tag texts the next save writes. Every text passes the one sanitiser and is cut to 63
// characters; a null or empty text leaves the tag as it was.
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

namespace
{
// Sanitises texte into the tag; false when there was nothing to copy.
bool CopieTag(char* tag, const char* texte)
{
    if (texte == nullptr || *texte == 0) return false;
    CLigneTexte::NettoieTexte(tag, texte, CGestionPreset::kTailleTexte);
    return true;
}
} // namespace

void CGestionPreset::ChangeNomPreset(const char* texte)
{
    CopieTag(mNomCourant, texte);
}
void CGestionPreset::ChangeNomBanque(const char* texte)
{
    CopieTag(mBanqueCourante, texte);
}
void CGestionPreset::ChangeNomGenre(const char* texte)
{
    CopieTag(mGenreCourant, texte);
}
void CGestionPreset::ChangeNomType(const char* texte)
{
    CopieTag(mTypeCourant, texte);
}
void CGestionPreset::ChangeNomFeeling(const char* texte)
{
    CopieTag(mFeelingCourant, texte);
}

void CGestionPreset::ChangeNomAuteur(const char* texte)
{
    if (CopieTag(mAuteurCourant, texte)) mAuteurSaisi = 1;
}

void CGestionPreset::ChangeNomProjet(const char* texte)
{
    if (CopieTag(mProjetCourant, texte)) mProjetSaisi = 1;
}
