#include "tools/drive/figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <set>
#include <string_view>

#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "tools/drive/sight.h"

namespace wk::drive {
namespace {

/// How far above a name its row may lie.
constexpr int kRowDepth = 4;
constexpr char kMark[] = "figure\t";
/// A cell of the currency bar, which shows the account's own balance of the currency its icon draws.
constexpr std::string_view kBalanceCell = "coinbaritem";

struct Kind {
    const char* what;
    std::array<const char*, 3> words;
};

/// What a text's node name says it shows. Limits, prices and what comes next are not the thing's own figures.
constexpr Kind kKinds[] = {
    {"level", {"lv", "level", nullptr}},   {"fight value", {"power", "fight", "combat"}},
    {"stars", {"star", nullptr, nullptr}}, {"kills", {"kill", nullptr, nullptr}},
    {"damage", {"damage", "dmg", "hurt"}},
};
constexpr std::string_view kNotOwn[] = {"max",  "next", "need", "up",  "limit",   "unlock",
                                        "open", "req",  "cost", "add", "recommon"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

const char* KindOf(const Node& node) {
    const std::string name = Lower(node.Name());
    if (std::ranges::any_of(kNotOwn, [&name](std::string_view word) { return name.find(word) != name.npos; })) {
        return nullptr;
    }
    for (const Kind& kind : kKinds) {
        for (const char* word : kind.words) {
            if (word && name.find(word) != name.npos) return kind.what;
        }
    }
    return nullptr;
}

bool IsName(const Node& node) {
    const std::string label = LabelOf(node);
    return Lower(node.Name()).find("name") != std::string::npos && !label.empty() &&
           std::ranges::any_of(label, [](unsigned char c) { return !std::isdigit(c); });
}

/// The first number of a label with its unit, as it reads: "Lv.12" is "12", "战力 1.2万" is "1.2万".
std::string NumberIn(std::string_view label) {
    const std::size_t start = label.find_first_of("0123456789");
    if (start == label.npos) return {};
    std::size_t end = label.find_first_not_of("0123456789.,", start);
    if (end == label.npos) end = label.size();
    std::string number(label.substr(start, end - start));
    std::erase(number, ',');
    for (const std::string_view unit : {"万", "亿", "K", "M", "B"}) {
        if (label.substr(end).starts_with(unit)) number += unit;
    }
    return number;
}

/// The label with each number as "#".
std::string FormOf(std::string_view label) {
    std::string form;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(label[i]))) {
            form += label[i];
        } else if (form.empty() || form.back() != '#') {
            form += '#';
        }
    }
    return form;
}

/// The label of the tab that is picked: the text beside or inside a shown node whose name says it marks the choice.
std::string PickedTab(const std::vector<Ref<Node>>& visible) {
    for (const Ref<Node>& mark : visible) {
        if (Lower(mark->Name()).find("select") == std::string::npos || !mark->Parent()) continue;
        for (const Ref<Node>& text : visible) {
            const bool near = text->IsChildOf(mark) || text->Parent() == mark->Parent();
            if (near && text != mark && !LabelOf(*text).empty()) return LabelOf(*text);
        }
    }
    return {};
}

/// A ranked board's heading, such as "关卡排行", and its picked tab, when the node is on one: a board's columns mean
/// what it ranks by.
std::string BoardOf(const Node& node, const std::vector<Ref<Node>>& visible) {
    for (Ref<Node> above = node.Parent(); above; above = above->Parent()) {
        const std::string name = Lower(above->Name());
        if (name.find("rank") == name.npos && name.find("leaderboard") == name.npos) continue;
        std::string board = " on " + above->Name();
        for (const Ref<Node>& text : visible) {
            if (Lower(text->Name()).find("tit") != std::string::npos && LabelOf(*text).ends_with("排行")) {
                board = " on " + LabelOf(*text);
                break;
            }
        }
        const std::string tab = PickedTab(visible);
        return tab.empty() ? board : board + " (" + tab + ")";
    }
    return {};
}

std::vector<Ref<Node>> Below(const Ref<Node>& top, const std::vector<Ref<Node>>& visible) {
    std::vector<Ref<Node>> below;
    for (const Ref<Node>& node : visible) {
        if (node != top && node->IsChildOf(top)) below.push_back(node);
    }
    return below;
}

/// The rows above a name, smallest first, that hold no other name: the figures and the avatar beside it.
std::vector<std::vector<Ref<Node>>> RowsOf(const Ref<Node>& name, const std::vector<Ref<Node>>& visible) {
    std::vector<std::vector<Ref<Node>>> rows;
    Ref<Node> row = name->Parent();
    for (int depth = 0; row && depth < kRowDepth; ++depth, row = row->Parent()) {
        std::vector<Ref<Node>> below = Below(row, visible);
        if (std::ranges::count_if(below, [](const Ref<Node>& node) { return IsName(*node); }) > 1) break;
        rows.push_back(std::move(below));
    }
    return rows;
}

bool IsPlayer(const std::vector<std::vector<Ref<Node>>>& rows) {
    return !rows.empty() && std::ranges::any_of(rows.back(), [](const Ref<Node>& node) {
        return Lower(node->Name()).find("head") != std::string::npos;
    });
}

/// The figures in the smallest row of a name that holds any. A name with an avatar is a player's; any other is a thing
/// of `owner`'s, such as a hero, whose figures are that player's.
std::vector<Figure> FiguresOf(const Ref<Node>& name, const std::vector<Ref<Node>>& visible, const std::string& owner) {
    const auto rows = RowsOf(name, visible);
    const std::string of = IsPlayer(rows) ? LabelOf(*name) : fmt::format("{}\" of \"{}", LabelOf(*name), owner);
    for (const std::vector<Ref<Node>>& row : rows) {
        std::vector<Figure> figures;
        for (const Ref<Node>& node : row) {
            const char* what = KindOf(*node);
            const std::string value = what ? NumberIn(LabelOf(*node)) : std::string();
            if (!value.empty()) figures.push_back({what, of, value, FormOf(LabelOf(*node)) + BoardOf(*node, visible)});
        }
        if (!figures.empty()) return figures;
    }
    return {};
}

/// The balances that the currency bars show: coins, diamonds, guild coin and the rest, each by its icon. They are the
/// account's own, whoever else the picture shows.
std::vector<Figure> BalancesIn(const std::vector<Ref<Node>>& visible) {
    std::vector<Figure> balances;
    for (const Ref<Node>& cell : visible) {
        if (!Lower(cell->Name()).starts_with(kBalanceCell)) continue;
        const Ref<Node> icon = cell->Find("icon");
        const Ref<Node> count = cell->Find("textNum");
        const Image* image = icon ? icon->TryGet<Image>() : nullptr;
        if (!image || !image->GetSprite() || !count || !count->ActiveInHierarchy()) continue;
        const std::string value = NumberIn(LabelOf(*count));
        if (!value.empty()) balances.push_back({"balance", "the account", value, image->GetSprite()->Name()});
    }
    return balances;
}

}  // namespace

std::vector<Figure> ReadFigures(const Ref<Node>& root) {
    const std::vector<Ref<Node>> visible = VisibleNodes(root);
    std::vector<Figure> figures;
    std::vector<Ref<Node>> names;
    std::ranges::copy_if(visible, std::back_inserter(names), [](const Ref<Node>& node) { return IsName(*node); });
    // A view's things are those of the first player it shows, or else the veteran's.
    const auto player =
        std::ranges::find_if(names, [&](const Ref<Node>& name) { return IsPlayer(RowsOf(name, visible)); });
    const std::string owner = player == names.end() ? std::string() : LabelOf(**player);
    for (const Ref<Node>& name : names) {
        for (Figure& figure : FiguresOf(name, visible, owner)) figures.push_back(std::move(figure));
    }
    std::ranges::move(BalancesIn(visible), std::back_inserter(figures));
    // Two values of one kind for one name are a before and an after, or two things of one name.
    std::set<std::string> twice;
    for (const Figure& figure : figures) {
        const auto other = [&figure](const Figure& seen) {
            return seen.Key() == figure.Key() && seen.value != figure.value;
        };
        if (std::ranges::any_of(figures, other)) twice.insert(figure.Key());
    }
    std::erase_if(figures, [&twice](const Figure& figure) { return twice.contains(figure.Key()); });
    std::ranges::sort(figures, {}, [](const Figure& figure) { return figure.Key(); });
    const auto same = std::ranges::unique(figures, {}, [](const Figure& figure) { return figure.Key(); });
    figures.erase(same.begin(), same.end());
    return figures;
}

std::string EncodeFigure(const Figure& figure) {
    return fmt::format("{}{}\t{}\t{}\t{}", kMark, figure.what, figure.of, figure.form, figure.value);
}

bool DecodeFigure(const std::string& line, Figure& figure) {
    if (!line.starts_with(kMark)) return false;
    std::vector<std::string> parts;
    std::string_view rest = std::string_view(line).substr(std::string_view(kMark).size());
    for (std::size_t tab = rest.find('\t'); tab != rest.npos; tab = rest.find('\t')) {
        parts.emplace_back(rest.substr(0, tab));
        rest = rest.substr(tab + 1);
    }
    parts.emplace_back(rest);
    if (parts.size() != 4) return false;
    figure = {parts[0], parts[1], parts[3], parts[2]};
    return true;
}

std::vector<std::string> Disagreements(const std::map<std::string, std::vector<Figure>>& figuresByPicture) {
    struct Seen {
        std::string value;
        std::string picture;
    };
    std::map<std::string, Seen> first;
    std::vector<std::string> disagreements;
    for (const auto& [picture, figures] : figuresByPicture) {
        for (const Figure& figure : figures) {
            const auto [seen, isNew] = first.try_emplace(figure.Key(), Seen{figure.value, picture});
            if (isNew || seen->second.value == figure.value) continue;
            disagreements.push_back(fmt::format("{}: shows {} {}, where {} shows {}", picture, figure.Key(),
                                                figure.value, seen->second.picture, seen->second.value));
        }
    }
    return disagreements;
}

}  // namespace wk::drive
