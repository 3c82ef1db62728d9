// The GUI proxy: the only way the widgets, the preset browser and the editor reach the plug-in. Each
// operation forwards to the operation of the plug-in functions interface of the same (or the matching)
// name with the same arguments, on the caller's thread, and tests nothing; the exceptions are marked.
// It also carries the link to the open editor's registry. It owns neither.
#pragma once

class CFonctionsVST;
class CInterfaceComposantGraphique;

class CInterfaceEffetVst
{
public:
    explicit CInterfaceEffetVst(CFonctionsVST* plugin) : plugin(plugin) {}
    CInterfaceEffetVst(const CInterfaceEffetVst&) = delete;
    CInterfaceEffetVst& operator=(const CInterfaceEffetVst&) = delete;
    virtual ~CInterfaceEffetVst() = default;

    virtual void setInterfaceComposantGraphique(CInterfaceComposantGraphique* interface)
    {
        registre = interface;
    }
    virtual CInterfaceComposantGraphique* getInterfaceComposantGraphique() { return registre; }
    virtual void setParameter(int index, float valeur);
    virtual void setParameterAutomated(int index, float valeur);
    virtual float getParameter(int index);
    // The plain value; the flag is always false.
    virtual void getMultiParameter(int index, float& valeur, bool& multiple);
    virtual float getEtatLed(int index);
    virtual void setEtatLed(int index, float etat);
    virtual int GetNbrVoiesEntreeSortie(int sortie);
    virtual void IndiqueBoutons(int boutons, int index);
    virtual void SetProgramEnCours(int origine);
    virtual float RetourneIncrementMolette();
    virtual int RetourneModeDualKnob();
    virtual int RetourneIndexEnCours();
    // TraitEvenement(note, velocity, channel, no pedal change, buttons).
    virtual int NoteOnOff(int note, int velocite, int canal, int boutons);
    virtual void controlBeginEditVST(int index);
    virtual void controlEndEditVST(int index);
    virtual void callEffectIdleFunction();
    virtual char* ParamName(int index, int mode);
    virtual char* ParamToValue(int index);
    virtual char* ParamToUnit(int index);
    virtual void MiseAJourTableValeurDefaut(int sauvegarde);
    virtual void SetValeurDefaut(int index, float valeur);
    virtual float GetValeurDefaut(int index);
    virtual int GetTypeComposantGraphique(int index);
    virtual int GetTypeRaccourcis();
    virtual void SetMatriceFloat(int index, float* points, int nombre);
    virtual void GetMatriceFloat(int index, float* points, int nombre);
    virtual void SetMatriceElement(int index, float valeur, int a, int b, int c);
    virtual int RetourneUseFactory(int type, int code);
    virtual int RetourneTriCourant(int type, int selecteur);
    virtual int RetourneGroupeCourant(int type, int selecteur);
    virtual int RetourneUsineCourant(int type);
    virtual int RetournePresetCourant(int type);
    virtual int RetourneNombreGroupe(int type, int selecteur, int groupe);
    virtual int RetourneNombreSousGroupe(int type, int selecteur, int groupe);
    virtual int RetourneNombrePreset(int type, int selecteur, int sousGroupe, int groupe);
    virtual void RetourneNomPreset(int type, char* cleSousGroupe, char* cleGroupe, char* nom, int sousGroupe,
                                   int groupe, int position);
    virtual void RetourneNomGroupe(int type, char* cleSousGroupe, char* cleGroupe, int sousGroupe,
                                   int groupe);
    virtual char* RetourneNomPresetListSelect(int type, int i);
    virtual int RetourneNumPresetListSelect(int type, int i);
    virtual int* getListChampEnable(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                                    int* feelings, int* projets);
    virtual void EffaceChamp(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                             int* feelings, int* projets, char* nom, int n);
    virtual void RenameChamp(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                             int* feelings, int* projets, char* ancien, char* nouveau, int n);
    virtual int RetourneIndexChampCourant(int type, int code, int numero);
    virtual int RetourneNbrListePresetSelect(int type, int* banques, int* auteurs, int* types, int* genres,
                                             int* feelings, int* projets);
    virtual void ExportSelectedItem(int type, char* chemin, char* nomBanque, int code, int* banques,
                                    int* auteurs, int* types, int* genres, int* feelings, int* projets,
                                    int* numeros, int nombre);
    virtual int DuplicatePreset(int type, int numero);
    virtual void PlaySample(int index);
    virtual int RetourneNbrListeChamp(int type, int code);
    virtual void RetourneNomListeChamp(int type, int code, char* texte, int i);
    virtual void NouveauPreset(int type, int garderIdent);
    virtual void EffacePreset(int type, int sousGroupe, int groupe, int position);
    virtual void EffaceBanque(int selecteur, int index);
    virtual void ChangementUsine(int type, int code);
    virtual void ChangeAllNomGroupe(int selecteur, char* nom);
    virtual void ChangeNomPreset(int type, char* nom);
    virtual void LecturePresetMaj(int type, int numero);
    virtual void ChangePreset(int n);
    virtual int ChangeGroupePreset(int sousGroupe, int groupe, int n);
    virtual void ImportBanque(char* chemin);
    virtual void ExportBanque(char* chemin, char* nom);
    virtual void ExportPreset(char* chemin, char* nom);
    virtual void InitImageDisqueRecherchePreset();
    virtual void ChangeNomBanque(int type, char* texte);
    virtual void ChangeNomAuteur(int type, char* texte);
    virtual void ChangeNomProjet(int type, char* texte);
    virtual void ChangeNomGenre(int type, char* texte);
    virtual void ChangeNomType(int type, char* texte);
    virtual void ChangeNomFeeling(int type, char* texte);
    // True for any non-zero answer of the plug-in.
    virtual bool TestParametreMidifiable(int index);
    virtual int GetControlMidi(int index, int x);
    virtual int SetControlMidi(int index, int controleur, int x);
    virtual void ApprentissageControlMIDI(int index, int x);
    virtual void ArretApprentissageControlMIDI();
    virtual void setMIDI_Index(int index);
    // No plug-in call: the knob mode is the frame's.
    virtual int getKnobMode() { return 0; }

    void ChangeNomChamp(int type, char* banque, char* auteur, char* typeTag, char* genre, char* feeling,
                        char* projet, char* nom, int favori, int numero);

protected:
    CInterfaceComposantGraphique* registre = nullptr;
    CFonctionsVST* plugin;
};
