// Host parameters and their texts.
//
// Temporary form: a flat store of the 497 values with no laws, names or units, until the parameter
// model takes its place.
#include "plugin/TeskVd.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
thread_local char tTexte[CTeskVd::kTailleTexteCommun];
}

void CTeskVd::MemorisationParametre(int index, float valeur)
{
    if (index < 0 || index >= kNbrParametres || !std::isfinite(valeur))
        return;
    mValeursParametres[index].store(valeur, std::memory_order_relaxed);
    if (mParametreModifie)
        mParametreModifie[index].store(1, std::memory_order_relaxed);
    mParametreModifieGlobal.store(1, std::memory_order_relaxed);
}

void CTeskVd::setParameter(VstInt32 index, float valeur)
{
    if (EstFilAudio())
    {
        MemorisationParametre(index, valeur);
        return;
    }
    CSection section(*this);
    mNiveauSetParameter.fetch_add(1);
    MemorisationParametre(index, valeur);
    mNiveauSetParameter.fetch_sub(1);
}

float CTeskVd::getParameter(VstInt32 index)
{
    if (index < 0 || index >= kNbrParametres)
        return 0.0f;
    return mValeursParametres[index].load(std::memory_order_relaxed);
}

void CTeskVd::setParameterAutomated(VstInt32 index, float valeur)
{
    setParameter(index, valeur);
    if (index >= 0 && index < kNbrParametresHote)
        RappelHoteDiffere(audioMasterAutomate, index, valeur);
}

void CTeskVd::getParameterName(VstInt32, char* texte) { texte[0] = 0; }

void CTeskVd::getParameterDisplay(VstInt32 index, char* texte)
{
    const char* valeur = ConvertParamToValue(index, getParameter(index));
    const std::size_t longueur = strnlen(valeur, kVstMaxParamStrLen);
    std::memcpy(texte, valeur, longueur);
    texte[longueur] = 0;
}

bool CTeskVd::getParameterProperties(VstInt32, VstParameterProperties*) { return false; }

char* CTeskVd::ConvertParamToValue(int, float valeur)
{
    const int centiemes = static_cast<int>(std::lround(std::isfinite(valeur) ? valeur * 100.0f : 0.0f));
    std::snprintf(tTexte, sizeof tTexte, "%d", centiemes);
    return tTexte;
}

char* CTeskVd::ParamToUnit(int)
{
    tTexte[0] = 0;
    return tTexte;
}

void CTeskVd::GetParamIdent(int, char* texte) { std::strcpy(texte, "DEFAULT"); }

int CTeskVd::GetIndexVST(const char*) { return 0; }
