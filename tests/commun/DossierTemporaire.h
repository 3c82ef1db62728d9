// A temporary folder for one test, removed with everything in it at the end; and the XDG variables
// pointed into it, so that no test ever touches the real home folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class CDossierTemporaire
{
public:
    CDossierTemporaire()
    {
        std::string modele = (std::filesystem::temp_directory_path() / "morvex-test-XXXXXX").string();
        if (mkdtemp(modele.data())) mChemin = modele;
    }
    ~CDossierTemporaire()
    {
        std::error_code e;
        if (!mChemin.empty()) std::filesystem::remove_all(mChemin, e);
    }
    CDossierTemporaire(const CDossierTemporaire&) = delete;
    CDossierTemporaire& operator=(const CDossierTemporaire&) = delete;

    const std::filesystem::path& Chemin() const { return mChemin; }

    // $XDG_CONFIG_HOME = <tmp>/config (created), $XDG_DATA_DIRS = <tmp>/share.
    void RedirigeXdg() const
    {
        std::filesystem::create_directories(mChemin / "config");
        std::filesystem::create_directories(mChemin / "share");
        setenv("XDG_CONFIG_HOME", (mChemin / "config").c_str(), 1);
        setenv("XDG_DATA_DIRS", (mChemin / "share").c_str(), 1);
    }
    std::filesystem::path DossierUtilisateur() const { return mChemin / "config/Teskwerk/morvEX II/User"; }

private:
    std::filesystem::path mChemin;
};
