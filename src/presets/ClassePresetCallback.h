// The operations through which a preset library calls back into the plug-in: writing and reading the
// parameter part of a preset file, identifiers, the information keys, and bank export and import.
#pragma once

#include <cstdio>

struct InfoPreset;

class CClassePresetCallback
{
public:
    virtual ~CClassePresetCallback() = default;
    virtual int EcritureParametres(FILE* fichier) = 0;
    virtual int LectureParametre(FILE* fichier) = 0;
    virtual int CreateIdent() = 0;
    virtual void InitLectureInfo() = 0;
    virtual int FinLectureInfo(InfoPreset* info) = 0;
    virtual int LectureParametresInformation(FILE* fichier, InfoPreset* info) = 0;
    virtual int EcritureParametresInformationSpecial(FILE* fichier, InfoPreset* info) = 0;
    virtual int AnalyseBufferExport(int type, char* tampon, int taille) = 0;
    virtual void DebutExport(int type) = 0;
    virtual void FinExport(int type) = 0;
    virtual int ExportOtherTypeGestion(int type, FILE* fichier, char* nom) = 0;
    virtual int ImportOtherTypeGestion(int type, int numero, char* nom, char* cle, char* valeur,
                                       FILE* fichier) = 0;
};
