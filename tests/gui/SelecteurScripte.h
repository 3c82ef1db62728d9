// A scripted file selector for the file dialogs: it "chooses" the files of its script (none: cancelled),
// or cannot run at all; it journals the mode, title and selection kind it is given, and counts the
// selectors alive.
#pragma once

#include "gui/SelecteurFichiers.h"

#include <string>
#include <vector>

struct Script
{
    std::vector<std::string> fichiers;
    std::vector<std::string> journal;
    int vivants = 0;
    bool sansSelecteur = false; // the platform has no selector to run: runModal fails
};

class SelecteurScripte : public ISelecteurFichiers
{
public:
    SelecteurScripte(Script& s, bool ouvrir) : script(s)
    {
        ++script.vivants;
        script.journal.push_back(ouvrir ? "ouvre" : "enregistre");
    }
    ~SelecteurScripte() override { --script.vivants; }
    void setTitle(const char* titre) override { script.journal.push_back(titre); }
    void setAllowMultiFileSelection(bool m) override { script.journal.push_back(m ? "multiple" : "un"); }
    // A cancel runs and chooses nothing, as the platform's selector does.
    bool runModal() override { return !script.sansSelecteur; }
    int getNumSelectedFiles() override { return static_cast<int>(script.fichiers.size()); }
    const char* getSelectedFile(int i) override
    {
        return i >= 0 && i < getNumSelectedFiles() ? script.fichiers[static_cast<std::size_t>(i)].c_str()
                                                   : nullptr;
    }

private:
    Script& script;
};
