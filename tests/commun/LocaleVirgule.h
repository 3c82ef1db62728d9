// A numeric locale that writes a comma as decimal point, installed on the calling thread for the life
// of the object, so that tests can show that texts do not follow the process or thread locale.
// When no such locale exists on the machine, one is built under a temporary folder with localedef.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

class CLocaleVirgule
{
public:
    CLocaleVirgule()
    {
#if defined(__SANITIZE_ADDRESS__)
        // The C library keeps the parsed locale path for the process's life; that is no leak of ours.
        __lsan_disable();
#endif
        mLocale = Cherche();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        if (mLocale != nullptr) mAncienne = uselocale(mLocale);
    }
    ~CLocaleVirgule()
    {
        if (mLocale != nullptr)
        {
            uselocale(mAncienne);
            freelocale(mLocale);
        }
    }
    CLocaleVirgule(const CLocaleVirgule&) = delete;
    CLocaleVirgule& operator=(const CLocaleVirgule&) = delete;

    bool Active() const
    {
        return mLocale != nullptr;
    }

private:
    static locale_t Cherche()
    {
        for (const char* nom : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"})
            if (locale_t l = newlocale(LC_NUMERIC_MASK, nom, static_cast<locale_t>(nullptr))) return l;
        const char* tmp = std::getenv("TMPDIR");
        const std::string dossier = std::string(tmp != nullptr ? tmp : "/tmp") + "/morvex_locale_virgule";
        setenv("LOCPATH", dossier.c_str(), 1);
        if (locale_t l = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr))) return l;
        // Built aside, then renamed into place, so that test processes running at once never read a
        // half-written locale.
        const std::string aside = dossier + "/en_cours." + std::to_string(getpid());
        const std::string commande = "mkdir -p '" + aside + "' && localedef -i de_DE -f UTF-8 '" + aside +
                                     "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(commande.c_str()) != 0) return nullptr;
        std::rename((aside + "/de_DE.UTF-8").c_str(), (dossier + "/de_DE.UTF-8").c_str());
        std::system(("rm -rf '" + aside + "'").c_str());
        return newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    }

    locale_t mLocale = nullptr;
    locale_t mAncienne = nullptr;
};
