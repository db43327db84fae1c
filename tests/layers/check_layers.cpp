// check_layers ROOT LAYERS_FILE WIDGET_INCLUDE_DIRS
// Fails, naming file, line and include, on every #include "..." of a source folder that
// points to a higher layer, on every widget header the data model reaches, and names
// the folders of every include cycle between folders.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A layer's rank is its position in the list: main treats an include of a later layer as pointing
// up, so the order of lines in the layers file is part of the rule.
struct Layer {
    std::string name;
    std::regex folder;   // matches a file's folder and every folder below it
};

std::vector<Layer> ReadLayers(const fs::path& file)
{
    std::vector<Layer> layers;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name, pattern;
        // Blank lines, lines with a single word and lines starting with # are skipped; words after
        // the pattern are ignored.
        if (!(words >> name >> pattern) || name[0] == '#') continue;
        std::string re;
        for (char c : pattern) re += c == '*' ? std::string("[^/]+") : std::regex_replace(std::string(1, c), std::regex(R"([.^$|()\[\]{}+?\\])"), R"(\$&)");
        layers.push_back({name, std::regex(re + "(/.*)?")});
    }
    return layers;
}

// Index of the layer a file belongs to; -1 outside every layer (tests, tools, ...).
int LayerOf(const std::vector<Layer>& layers, const std::string& file)
{
    const std::string folder = fs::path(file).parent_path().generic_string();
    // The first match wins, so a pattern for a subfolder must stand before one that covers its
    // parent. The whole folder path has to match, not just a part of it.
    for (size_t i = 0; i < layers.size(); ++i)
        if (std::regex_match(folder, layers[i].folder)) return int(i);
    return -1;
}

struct Include {
    int line;
    bool quoted;
    std::string name;
};

std::vector<Include> IncludesOf(const fs::path& file)
{
    // Works on single lines of text, without preprocessing: an include in an inactive #if branch
    // counts, one behind // does not. Group 1 keeps the opening sign, which tells quoted from
    // angled.
    static const std::regex re(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (std::regex_search(text, m, re)) out.push_back({n, m[1] == "\"", m[2]});
    }
    return out;
}

// A quoted include as a path from the root: from the root first, then beside the file.
std::string Resolve(const fs::path& root, const std::string& from, const std::string& name)
{
    // Normalizing turns a/../b/x.h into b/x.h, the form used as key in main's file map; otherwise
    // lookups there would miss. An include found in neither place gives an empty string.
    if (fs::exists(root / name)) return fs::path(name).lexically_normal().generic_string();
    const fs::path beside = fs::path(from).parent_path() / name;
    if (fs::exists(root / beside)) return beside.lexically_normal().generic_string();
    return {};
}

// Strongly connected parts of more than one folder (Tarjan).
std::vector<std::vector<std::string>> Cycles(const std::map<std::string, std::set<std::string>>& edges)
{
    // index is the order of first visits; low is the smallest index of a folder still on the stack
    // that v is known to reach.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> out;
    int next = 0;
    // A std::function because the lambda has to call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = edges.find(v); it != edges.end())
            for (const std::string& w : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    // Folders already taken off the stack belong to a finished part and cannot lie
                    // on a cycle with v, so they are ignored.
                    low[v] = std::min(low[v], index[w]);
                }
            }
        // Only the first visited folder of a part keeps low equal to index; the others stay on the
        // stack for it. With a to b, b to a and b to c, c leaves alone, b gets low 0 and waits,
        // and a then takes off b and a together.
        if (low[v] != index[v]) return;
        std::vector<std::string> part;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            part.push_back(w);
        } while (w != v);
        if (part.size() > 1) out.push_back(part);
    };
    for (const auto& [v, targets] : edges)
        if (!index.count(v)) visit(v);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means the check could not run, 1 that it found something, 0 that it found
    // nothing.
    if (argc < 4) {
        std::cerr << "usage: check_layers ROOT LAYERS_FILE WIDGET_INCLUDE_DIRS\n";
        return 2;
    }
    const fs::path root = argv[1];
    const std::vector<Layer> layers = ReadLayers(argv[2]);
    std::vector<fs::path> widgetDirs;
    {
        std::string dirs = argv[3];
        std::replace(dirs.begin(), dirs.end(), ';', '\n');
        std::istringstream in(dirs);
        for (std::string d; std::getline(in, d);)
            if (fs::path(d).filename() == "QtWidgets") widgetDirs.push_back(d);
    }
    // With either list empty the checks would have nothing to compare against and would pass
    // without testing anything.
    if (layers.empty() || widgetDirs.empty()) {
        std::cerr << "no layers or no QtWidgets include folder\n";
        return 2;
    }
    auto isWidgetHeader = [&](const std::string& name) {
        // The prefix covers <QtWidgets> and <QtWidgets/QLabel>; a bare <QLabel> is recognised by a
        // file of that name in one of the widget folders.
        if (name.rfind("QtWidgets", 0) == 0) return true;
        for (const fs::path& d : widgetDirs)
            if (fs::exists(d / name)) return true;
        return false;
    };

    // Every source file of a layer, as a path from the root.
    std::map<std::string, int> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        // Tests the start of the path, so folders such as build-debug are left out as well.
        if (rel.rfind("build", 0) == 0) continue;
        const int layer = LayerOf(layers, rel);
        // Files outside every layer are not entered, so the loop over upward includes neither
        // reads them nor reports includes of them.
        if (layer >= 0) files[rel] = layer;
    }

    int faults = 0;
    std::map<std::string, std::set<std::string>> folderEdges;
    for (const auto& [file, layer] : files) {
        for (const Include& inc : IncludesOf(root / file)) {
            if (!inc.quoted) continue;
            const std::string target = Resolve(root, file, inc.name);
            const std::string from = fs::path(file).parent_path().generic_string();
            const std::string to = fs::path(target).parent_path().generic_string();
            // Edges are collected for allowed includes too, because a cycle can run entirely
            // within one layer. Includes inside a folder are left out, so a folder never points to
            // itself.
            if (files.count(target) && from != to) folderEdges[from].insert(to);
            auto it = files.find(target);
            if (it == files.end() || it->second <= layer) continue;
            std::cout << file << ":" << inc.line << ": #include \"" << inc.name << "\" points up from "
                      << layers[size_t(layer)].name << " to " << layers[size_t(it->second)].name << "\n";
            ++faults;
        }
    }

    // The data model: no widget header, also not through the headers it includes.
    const int core = int(std::find_if(layers.begin(), layers.end(), [](const Layer& l) { return l.name == "core"; }) -
                         layers.begin());
    // Keyed by file and line, so a header reached from many core files is reported once, with the
    // first of them named.
    std::set<std::pair<std::string, int>> reported;
    for (const auto& [file, layer] : files) {
        if (layer != core) continue;
        std::vector<std::string> todo{file};
        // Marks files when they are queued, so headers that include each other do not keep the
        // walk going forever.
        std::set<std::string> seen{file};
        while (!todo.empty()) {
            const std::string at = todo.back();
            todo.pop_back();
            for (const Include& inc : IncludesOf(root / at)) {
                if (!inc.quoted) {
                    if (isWidgetHeader(inc.name) && reported.insert({at, inc.line}).second) {
                        std::cout << at << ":" << inc.line << ": #include <" << inc.name << "> is a widget header";
                        if (at != file) std::cout << " (reached from " << file << ")";
                        std::cout << "\n";
                        ++faults;
                    }
                    continue;
                }
                const std::string target = Resolve(root, at, inc.name);
                // The target need not belong to a layer: any header found under the root is
                // followed, since a widget header may be reached through it.
                if (!target.empty() && seen.insert(target).second) todo.push_back(target);
            }
        }
    }
    // Copied so that it can be sorted; the search returns folders in the order they left its
    // stack.
    for (std::vector<std::string> cycle : Cycles(folderEdges)) {
        std::sort(cycle.begin(), cycle.end());
        std::cout << "folders include each other in a cycle:";
        for (const std::string& folder : cycle) std::cout << " " << folder;
        std::cout << "\n";
        ++faults;
    }
    if (faults) std::cout << faults << " fault(s) in the include order\n";
    // The count itself would not do as exit code: POSIX keeps only the low 8 bits, so 256 would
    // read as success.
    return faults ? 1 : 0;
}
