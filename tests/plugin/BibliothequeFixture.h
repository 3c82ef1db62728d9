// A preset library of its own over two temporary folders, driven through the plug-in's callbacks (the
// information keys, identifiers and the parameter bodies), and helpers that write preset files.
#pragma once

#include "PluginFixture.h"
#include "presets/GestionPreset.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

struct stInfoTest
{
    std::string nom = "Preset";
    std::string banque = "Bank";
    std::string auteur = "Author";
    std::string type = "Type";
    std::string genre = "Genre";
    std::string feeling = "Feeling";
    std::string projet = "Project";
    int identificateur = 0; // 0: one made from the number
    int usine = 0;
    int numeroStocke = -1; // -1: the file's own number
};

class BibliothequeFixture : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        mUsine = mDossier.Chemin() / "usine";
        mUtilisateur = mDossier.Chemin() / "user";
        std::filesystem::create_directories(mUsine);
        std::filesystem::create_directories(mUtilisateur);
        mCheminUsine = mUsine.string() + "/";
        mCheminUtilisateur = mUtilisateur.string() + "/";
        mGestion = std::make_unique<CGestionPreset>(mPlugin.get(), 1);
        mGestion->SetPtInstall(mCheminUsine.c_str(), mCheminUtilisateur.c_str());
        mCourant = InfoPreset{};
        mGestion->SetPtrZoneChunk(&mCourant);
    }
    void TearDown() override
    {
        mGestion.reset();
        PluginFixture::TearDown();
    }

    std::filesystem::path Dossier(int numero) const { return numero >= 1000 ? mUtilisateur : mUsine; }
    static std::string Nom(int numero, const char* extension)
    {
        char nom[32];
        std::snprintf(nom, sizeof nom, "preset%.4d%s", numero, extension);
        return nom;
    }
    static std::string Texte(const stInfoTest& i, int numero)
    {
        std::ostringstream o;
        o << "!NOM_PRESET#" << i.nom << "#\n!NOM_BANQUE#" << i.banque << "#\n!NOM_AUTEUR#" << i.auteur
          << "#\n!NOM_PROJET#" << i.projet << "#\n!NOM_GENRE#" << i.genre << "#\n!NOM_TYPE#" << i.type
          << "#\n!NOM_FEELING#" << i.feeling
          << "#\n!DATE_CREATION# 01/02/2021#\n!DATE_MODIFICATION# 01/02/2021#\n"
          << "!STEREO#01#\n!FREQECH#-1#\n!NBRSAMPLETOTAL#-1#\n!PITCH#2.616200e+02#\n!IDENTIFICATEUR#"
          << (i.identificateur != 0 ? i.identificateur : 5000 + numero)
          << "#\n!DATE_MODIFICATION# 01/02/2021#\n!USINE#" << (i.usine < 10 ? "0" : "") << i.usine
          << "#\n!NUMERO_PRESET#" << (i.numeroStocke >= 0 ? i.numeroStocke : numero) << "#\n";
        return o.str();
    }
    // An action of another instance's library over the same folders, after its own scan (a second
    // instance of the plug-in in the same host).
    void DansUneAutreInstance(const std::function<void(CGestionPreset&)>& action)
    {
        CGestionPreset autre(mPlugin.get(), 1);
        autre.SetPtInstall(mCheminUsine.c_str(), mCheminUtilisateur.c_str());
        InfoPreset courant{};
        autre.SetPtrZoneChunk(&courant);
        autre.InitImageDisquePresets();
        action(autre);
    }
    void EcritFichier(const std::filesystem::path& chemin, const std::string& contenu) const
    {
        std::ofstream f(chemin, std::ios::binary);
        f << contenu;
    }
    static std::string LitFichier(const std::filesystem::path& chemin)
    {
        std::ifstream f(chemin, std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        return o.str();
    }
    // An information file and a parameter file whose body sets the first knob.
    void EcritPreset(int numero, const stInfoTest& info, const char* extension = ".inf")
    {
        EcritFichier(Dossier(numero) / Nom(numero, extension), Texte(info, numero));
        EcritFichier(Dossier(numero) / Nom(numero, ".prt"), "!DEBUT_PRESET#\n!FIN_PRESET#\n");
    }
    // Every file of both folders and its bytes (the folder's lock file, empty, aside).
    std::map<std::string, std::string> Contenus() const
    {
        std::map<std::string, std::string> c;
        for (const auto& d : {mUsine, mUtilisateur})
            for (const auto& e : std::filesystem::directory_iterator(d))
                if (e.path().filename() != CVerrouDossier::kNomFichier)
                    c[e.path().string()] = LitFichier(e.path());
        return c;
    }

    std::filesystem::path mUsine, mUtilisateur;
    std::string mCheminUsine, mCheminUtilisateur;
    std::unique_ptr<CGestionPreset> mGestion;
    InfoPreset mCourant{};
};
