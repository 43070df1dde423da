// sheet-download [options] [SHEET...]: downloads the listed sheets (all of them when none is named)
// of the sheet list DIR/tsvcfg.json into DIR/<sheet>.txt, one at a time, with progress on standard
// output. Each sheet is written through a temporary file and a rename, so a failed download keeps
// the sheet that was there. Exits 0 when every sheet arrived, 1 on a failure, 2 on a usage error.
//
// Secrets: the key container and its parameters stay in the developer's files (by default in the
// persistent-data folder, outside the repository), the container's password is read from the file
// named with --key-password-file, and the access token is kept in protected storage. None of them
// is printed.

#include "engine/core/Frame.h"
#include "engine/io/DataFolders.h"
#include "game/content/sheets/AuthManager.h"
#include "game/content/sheets/AutoDownloader.h"
#include "game/content/sheets/TSVManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace GDA = QOV::GoogleDriveAccess;

int Usage()
{
    std::cerr
        << "usage: sheet-download --identity-url URL --export-url URL [--dir DIR] [--auth-params FILE]\n"
           "                      [--key-password-file FILE] [--data-dir DIR] [SHEET...]\n";
    return 2;
}

// The two URLs have no default, and empty means not given. The optional paths stay unset unless
// named, which main tells apart from a given value.
struct Options
{
    // A relative path, so the default depends on the folder the tool is run from.
    std::string dir = "assets/content";
    std::string identityUrl;
    std::string exportUrl;
    std::optional<std::filesystem::path> authParams;
    std::optional<std::filesystem::path> passwordFile;
    std::optional<std::filesystem::path> dataDir;
    std::vector<std::string> sheets;
};

// Gives nothing on a usage error: an unknown option, an option without its value, or a URL or
// folder left empty. When an option is repeated, the last value wins. Options and sheet names may
// be mixed in any order.
std::optional<Options> Parse(const std::vector<std::string>& args)
{
    Options options;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // Takes the argument after the current one and moves i onto it, so the loop does not read
        // it again as a sheet name. The value is taken as it is, even when it starts with a dash.
        // At the end of the list i stays put and nothing is returned.
        auto value = [&]() -> std::optional<std::string>
        {
            if (i + 1 >= args.size())
            {
                return std::nullopt;
            }
            return args[++i];
        };
        std::optional<std::string> v;
        // The value is fetched only once the name has matched, so a failed comparison consumes
        // nothing. If the value is missing, the condition is false and the argument falls through
        // to the dash test below, which turns it into a usage error.
        if (arg == "--dir" && (v = value()))
        {
            options.dir = *v;
        }
        else if (arg == "--identity-url" && (v = value()))
        {
            options.identityUrl = *v;
        }
        else if (arg == "--export-url" && (v = value()))
        {
            options.exportUrl = *v;
        }
        else if (arg == "--auth-params" && (v = value()))
        {
            options.authParams = *v;
        }
        else if (arg == "--key-password-file" && (v = value()))
        {
            options.passwordFile = *v;
        }
        else if (arg == "--data-dir" && (v = value()))
        {
            options.dataDir = *v;
        }
        else if (!arg.empty() && arg[0] == '-')
        {
            return std::nullopt;
        }
        else
        {
            options.sheets.push_back(arg);
        }
    }
    // The folder is checked too, because --dir can be given an empty text and main looks at the
    // folder's last character.
    if (options.identityUrl.empty() || options.exportUrl.empty() || options.dir.empty())
    {
        return std::nullopt;
    }
    return options;
}

// Gives nothing only when the file cannot be opened; an empty file gives an empty password.
std::optional<std::string> ReadPassword(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Editors often end a file with a line break that is not part of the password. Only trailing
    // CR and LF go, so "pw \r\n" becomes "pw " with its space kept.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    {
        text.pop_back();
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    auto parsed = Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed)
    {
        return Usage();
    }
    Options options = *parsed;
    // Has to come before PersistentData is asked for the default parameters path further down.
    if (options.dataDir)
    {
        Engine::DataFolders::SetPersistentData(*options.dataDir);
    }
    // Stays empty when no password file is named, and is handed on that way.
    std::string password;
    if (options.passwordFile)
    {
        auto read = ReadPassword(*options.passwordFile);
        if (!read)
        {
            std::cerr << "error: cannot read the key password file " << options.passwordFile->string()
                      << '\n';
            return 1;
        }
        password = std::move(*read);
    }

    std::string dir = options.dir;
    // Parse has refused an empty folder, so back() has a character to read. "assets/content"
    // becomes "assets/content/", and a path that already ends in a slash is unchanged.
    if (dir.back() != '/')
    {
        dir += '/';
    }
    // The folder and the export address are set before the manager is first asked for, and before
    // the list's path is used.
    GDA::TSVManager::externalTSVPath = dir;
    GDA::TSVManager::exportServiceUrl = options.exportUrl;
    // Must be read before Instance(), which may write a new list when there is none. Asked
    // afterwards, a fresh list would look like one that had been there already.
    bool hadList = std::filesystem::exists(GDA::TSVManager::ExternalConfigPath());

    Engine::FrameLoop loop;
    GDA::TSVManager* manager = nullptr;
    try
    {
        manager = GDA::TSVManager::Instance();
    }
    catch (const std::exception& error)
    {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
    if (!hadList)
    {
        // Nothing was downloaded: the run failed, whether or not the new list could be written.
        if (std::filesystem::exists(GDA::TSVManager::ExternalConfigPath()))
        {
            std::cerr
                << "error: there was no sheet list in " << dir << "; nothing was downloaded. A new list was "
                << "written to " << GDA::TSVManager::ExternalConfigPath()
                << ": set its spreadsheetId and list the sheets (name, gid, descriptorRow), then run again\n";
        }
        else
        {
            std::cerr << "error: there is no sheet list in " << dir << " and none could be written to "
                      << GDA::TSVManager::ExternalConfigPath() << "; nothing was downloaded\n";
        }
        return 1;
    }
    auto* auth = GDA::Internal::AuthManager::Instance();
    // The default lies under the persistent-data folder, so --data-dir moves it as well.
    // --auth-params replaces the whole path.
    std::filesystem::path params =
        options.authParams.value_or(Engine::DataFolders::PersistentData() / "AuthParams" / "jwtParams.json");
    if (!std::filesystem::exists(params))
    {
        std::cerr << "error: no sign-in parameters at " << params.string() << " (see --auth-params)\n";
        return 1;
    }
    // The password is moved out here and must not be read from the local variable afterwards.
    // Sign-in settings are in place before Resume starts the queue.
    auth->SetSettings({params, std::move(password), options.identityUrl});

    GDA::AutoDownloader downloader;
    // With no names the whole list is queued and the loop below has nothing to do.
    if (options.sheets.empty())
    {
        downloader.QueueAll();
    }
    for (const auto& name : options.sheets)
    {
        std::shared_ptr<GDA::TSVFile> file;
        // Names are looked up before Resume, so one unknown name ends the run before the queue is
        // started, even if the names ahead of it were found.
        if (!manager->Files().TryGetValue(name, file))
        {
            std::cerr << "error: " << name << " is not in the sheet list "
                      << GDA::TSVManager::ExternalConfigPath() << '\n';
            return 1;
        }
        downloader.QueueFile(file);
    }
    // Taken before the queue starts, so the progress lines and the final check compare against the
    // full number asked for.
    size_t total = downloader.QueuedFileCount();
    if (total == 0)
    {
        std::cerr << "error: the sheet list names no sheet\n";
        return 1;
    }

    downloader.Resume();
    size_t reported = 0;
    // Names whose download has begun, used to tell a repeat from a first try.
    std::vector<std::string> started;
    bool wasDownloading = false;
    // Both questions are needed: the loop goes on while the downloader is active or a file is
    // still in progress.
    while (downloader.IsActive() || downloader.IsDownloadingFile())
    {
        // The clock is stepped first, so Update gets the time that passed since the previous
        // round.
        loop.StepRealtime();
        downloader.Update(static_cast<float>(loop.Clock().UnscaledDeltaTime()));
        // True only on the change from idle to downloading, so a download that spans many rounds
        // is announced once.
        if (downloader.IsDownloadingFile() && !wasDownloading)
        {
            const std::string& name = downloader.CurrentFile()->internalName;
            bool again = std::find(started.begin(), started.end(), name) != started.end();
            if (!again)
            {
                started.push_back(name);
            }
            // The counter is the number of different names started, so a repeat does not raise it:
            // the third of 13 sheets shows [3/13], and trying it again at once shows [3/13] with
            // "(again)".
            std::cout << "[" << started.size() << "/" << total << "] " << name << (again ? " (again)" : "")
                      << " ..." << std::endl;
        }
        wasDownloading = downloader.IsDownloadingFile();
        const auto& finished = downloader.FinishedFiles();
        // reported carries over between rounds, so each finished entry is printed once and several
        // that end in one round are all printed.
        for (; reported < finished.size(); ++reported)
        {
            std::cout << "    " << finished[reported].name << ": " << finished[reported].result << std::endl;
        }
        // Waits about a sixtieth of a second per round so that the loop does not keep a core busy.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }

    size_t succeeded = 0;
    for (const auto& file : downloader.FinishedFiles())
    {
        // Only this exact result text counts; an entry with another result adds nothing.
        succeeded += file.result == "Success" ? 1 : 0;
    }
    if (downloader.HasFilesToDownload())
    {
        std::cout << "not downloaded (the queue stopped at the failure):";
        // Goes through the sheet list and keeps the names still queued, so they appear in the
        // manager's order and not the queue's.
        for (const auto& [name, file] : manager->Files())
        {
            if (downloader.ContainsFile(name))
            {
                std::cout << ' ' << name;
            }
        }
        std::cout << '\n';
    }
    // Explains the cause only. The exit code rests on the count below.
    if (auth->Status() == GDA::Internal::AuthManager::AuthStatus::AuthFailed)
    {
        std::cout << "sign-in failed: " << auth->AuthFailureReason() << '\n';
    }
    std::cout << succeeded << " of " << total << " sheets downloaded into " << dir << std::endl;
    // Every queued sheet has to succeed: 12 of 13 exits with 1.
    return succeeded == total ? 0 : 1;
}
