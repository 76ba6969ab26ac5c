#include "tools/drive/figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>

#include "config/tables/hero_config.h"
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
/// An item cell's count and icon.
constexpr std::string_view kCellCount = "textNum";
constexpr std::string_view kCellIcon = "imgIcon";
/// Words of a caption that names a best, and of one over the whole server.
constexpr std::string_view kBestWords[] = {"最高", "最佳"};
constexpr std::string_view kServerWide = "全服";
/// How `BoardOf` begins a board's name.
constexpr std::string_view kOnBoard = " on ";
/// Kinds of figure that are not a named thing's own.
constexpr char kServerBest[] = "server best";
constexpr char kFirstPlace[] = "first place";
constexpr char kReward[] = "reward";
constexpr char kFightValue[] = "fight value";
constexpr char kHeroesOwned[] = "heroes owned";
constexpr std::string_view kFightWord = "战力";
constexpr char kBalance[] = "balance";
constexpr char kCap[] = "cap";
/// What marks a hero's cell as one not owned.
constexpr std::string_view kNotOwned = "未拥有";
constexpr std::string_view kLockWord = "lock";
/// Names of the nodes that hold a list's cells.
constexpr std::string_view kListWords[] = {"scroll", "list", "grid"};

struct Kind {
    const char* what;
    std::array<const char*, 3> words;
};

/// What a text's node name says it shows. Limits, prices and what comes next are not the thing's own figures.
constexpr Kind kKinds[] = {
    {"level", {"lv", "level", nullptr}},   {kFightValue, {"power", "fight", "combat"}},
    {"stars", {"star", nullptr, nullptr}}, {"kills", {"kill", nullptr, nullptr}},
    {"damage", {"damage", "dmg", "hurt"}},
};
/// The units that a count may carry, and what each stands for.
constexpr std::pair<std::string_view, double> kUnits[] = {{"万", 1e4}, {"亿", 1e8}, {"K", 1e3},
                                                          {"k", 1e3},  {"M", 1e6},  {"B", 1e9}};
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
    std::string_view rest = label.substr(end);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    for (const auto& [unit, scale] : kUnits) {
        if (rest.starts_with(unit)) number += unit;
    }
    return number;
}

/// A number as `NumberIn` reads it, with its unit applied: "1.62M" is 1,620,000.
std::optional<double> ValueOf(std::string_view number) {
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end == number.data()) return std::nullopt;
    const std::string_view unit = number.substr(end - number.data());
    for (const auto& [name, scale] : kUnits) {
        if (unit == name) return value * scale;
    }
    return unit.empty() ? std::optional(value) : std::nullopt;
}

/// How far apart two true values may lie that one reading shows: "15.2k" is anything from 15,200 to 15,299.
double StepOf(std::string_view number) {
    const std::size_t end = std::min(number.find_first_not_of("0123456789."), number.size());
    const std::size_t point = number.substr(0, end).find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(end - point - 1);
    double scale = 1;
    for (const auto& [unit, factor] : kUnits) {
        if (number.substr(end) == unit) scale = factor;
    }
    return std::pow(10.0, -decimals) * scale;
}

/// Whether two readings can show one value, each rounded or cut to what it shows.
bool SameValue(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const std::optional<double> first = ValueOf(a);
    const std::optional<double> second = ValueOf(b);
    return first && second && std::abs(*first - *second) < std::max(StepOf(a), StepOf(b));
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
        std::string board = std::string(kOnBoard) + above->Name();
        for (const Ref<Node>& text : visible) {
            if (Lower(text->Name()).find("tit") != std::string::npos && LabelOf(*text).ends_with("排行")) {
                board = std::string(kOnBoard) + LabelOf(*text);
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
std::vector<std::vector<Ref<Node>>> RowsOf(const Ref<Node>& name, const std::vector<Ref<Node>>& visible,
                                           bool (*isName)(const Node&) = IsName) {
    std::vector<std::vector<Ref<Node>>> rows;
    Ref<Node> row = name->Parent();
    for (int depth = 0; row && depth < kRowDepth; ++depth, row = row->Parent()) {
        std::vector<Ref<Node>> below = Below(row, visible);
        if (std::ranges::count_if(below, [isName](const Ref<Node>& node) { return isName(*node); }) > 1) break;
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
            // A fight value is one figure however it is written: "5505", "战力：5505" or "15.2k".
            const std::string form =
                what && std::string_view(what) == kFightValue ? std::string() : FormOf(LabelOf(*node));
            if (!value.empty()) figures.push_back({what, of, value, form + BoardOf(*node, visible)});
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
        const std::string label = LabelOf(*count);
        const std::string value = NumberIn(label);
        if (value.empty()) continue;
        balances.push_back({kBalance, "the account", value, image->GetSprite()->Name()});
        // "30/30": the count and the cap that time fills it to.
        const std::size_t slash = label.find('/');
        const std::string cap = slash == label.npos ? std::string() : NumberIn(label.substr(slash + 1));
        if (!cap.empty()) balances.push_back({kCap, "the account", cap, image->GetSprite()->Name()});
    }
    return balances;
}

/// A fight value that stands beside no name, such as the condition of a window's rule: the `owner`'s own.
std::vector<Figure> OwnFightValuesIn(const std::vector<Ref<Node>>& visible, const std::vector<Ref<Node>>& names,
                                     const std::string& owner) {
    std::set<const Node*> besideAName;
    for (const Ref<Node>& name : names) {
        for (const std::vector<Ref<Node>>& row : RowsOf(name, visible)) {
            for (const Ref<Node>& node : row) besideAName.insert(node.Get());
        }
    }
    std::vector<Figure> figures;
    for (const Ref<Node>& node : visible) {
        const char* kind = KindOf(*node);
        if (!kind || std::string_view(kind) != kFightValue || besideAName.contains(node.Get())) continue;
        if (!BoardOf(*node, visible).empty()) continue;
        // Without a name to say whose it is, the text must say what it is: a bare number, or one called fight.
        const std::string label = LabelOf(*node);
        const std::string value = NumberIn(label);
        if (value.empty() || (value != label && label.find(kFightWord) == label.npos)) continue;
        figures.push_back({kFightValue, owner, value, {}});
    }
    return figures;
}

bool InAList(const Node& node) {
    for (Ref<Node> above = node.Parent(); above; above = above->Parent()) {
        const std::string name = Lower(above->Name());
        if (std::ranges::any_of(kListWords, [&name](std::string_view word) { return name.find(word) != name.npos; }))
            return true;
    }
    return false;
}

/// Whether a node or one below it, shown or not, is named so.
bool HoldsNamed(const Node& node, std::string_view word) {
    if (Lower(node.Name()).find(word) != std::string::npos) return true;
    return std::ranges::any_of(node.Children(), [word](const Ref<Node>& child) { return HoldsNamed(*child, word); });
}

/// How many heroes a list of a player's hero cells shows owned: a cell holds a hero's name and a mark, shown or not,
/// for a hero not owned. A catalogue of every hero has no such mark.
std::optional<Figure> HeroesOwnedIn(const std::vector<Ref<Node>>& visible, const std::string& owner) {
    std::set<std::string> heroes;
    for (const auto& row : Configs::HeroConfig()) heroes.insert(row.NameKey);
    std::set<std::string> shown;
    std::set<std::string> owned;
    for (const Ref<Node>& name : visible) {
        const std::string label = LabelOf(*name);
        const Ref<Node> cell = name->Parent();
        if (!heroes.contains(label) || !cell || !InAList(*name) || !HoldsNamed(*cell, kLockWord)) continue;
        shown.insert(label);
        const bool locked = std::ranges::any_of(Below(cell, visible), [](const Ref<Node>& node) {
            return LabelOf(*node) == kNotOwned || Lower(node->Name()).find(kLockWord) != std::string::npos;
        });
        if (!locked) owned.insert(label);
    }
    if (shown.empty()) return std::nullopt;
    return Figure{kHeroesOwned, owner, std::to_string(owned.size()), {}};
}

std::optional<int> ParseInt(std::string_view number) {
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc() && end == number.data() + number.size() ? std::optional(value) : std::nullopt;
}

/// A text's caption: a text without digits beside it, under one parent.
std::string CaptionOf(const Ref<Node>& node, const std::vector<Ref<Node>>& visible) {
    for (const Ref<Node>& other : visible) {
        const std::string label = LabelOf(*other);
        if (other == node || other->Parent() != node->Parent() || label.empty()) continue;
        if (std::ranges::none_of(label, [](unsigned char c) { return std::isdigit(c); })) return label;
    }
    return {};
}

/// The server's best of something, as a caption says ("全服最高伤害"), by its caption and the feature whose boards
/// rank it.
std::vector<Figure> ServerBestsIn(const std::vector<Ref<Node>>& visible, std::string_view feature) {
    std::vector<Figure> bests;
    for (const Ref<Node>& node : visible) {
        const std::string value = NumberIn(LabelOf(*node));
        const std::string caption = value.empty() ? std::string() : CaptionOf(node, visible);
        const bool best =
            std::ranges::any_of(kBestWords, [&](std::string_view word) { return caption.find(word) != caption.npos; });
        if (best && caption.find(kServerWide) != caption.npos) {
            bests.push_back({kServerBest, caption, value, std::string(feature)});
        }
    }
    return bests;
}

/// The place and the score of each ranked row.
struct Standing {
    int place;
    std::string score;
};

/// The rows of each ranked board the picture shows, by board.
std::map<std::string, std::vector<Standing>> BoardsIn(const std::vector<Ref<Node>>& visible) {
    std::map<std::string, std::vector<Standing>> boards;
    for (const Ref<Node>& name : visible) {
        const std::string board = IsName(*name) ? BoardOf(*name, visible) : std::string();
        if (board.empty()) continue;
        std::optional<int> place;
        // What the board ranks by: a score where the row names one, else a figure other than a level, else the level.
        std::string scores[3];
        for (const std::vector<Ref<Node>>& row : RowsOf(name, visible)) {
            for (const Ref<Node>& node : row) {
                const std::string number = NumberIn(LabelOf(*node));
                const std::string nodeName = Lower(node->Name());
                const char* kind = KindOf(*node);
                if (number.empty()) continue;
                if (nodeName.find("score") != nodeName.npos) {
                    scores[0] = scores[0].empty() ? number : scores[0];
                } else if (!place && nodeName.find("rank") != nodeName.npos) {
                    place = ParseInt(number);
                } else if (kind) {
                    std::string& score = scores[std::string_view(kind) == "level" ? 2 : 1];
                    score = score.empty() ? number : score;
                }
            }
        }
        const auto score = std::ranges::find_if(scores, [](const std::string& s) { return !s.empty(); });
        if (place && score != std::end(scores)) boards[board.substr(kOnBoard.size())].push_back({*place, *score});
    }
    return boards;
}

/// A reward cell: an item's icon with its count.
std::vector<Figure> RewardsIn(const std::vector<Ref<Node>>& visible, const std::string& title) {
    std::vector<Figure> rewards;
    for (const Ref<Node>& count : visible) {
        if (count->Name() != kCellCount || !count->Parent()) continue;
        const Ref<Node> icon = count->Parent()->Find(kCellIcon);
        const Image* image = icon && icon->ActiveInHierarchy() ? icon->TryGet<Image>() : nullptr;
        const std::string value = NumberIn(LabelOf(*count));
        if (image && image->GetSprite() && !value.empty()) {
            rewards.push_back({kReward, title, value, image->GetSprite()->Name()});
        }
    }
    return rewards;
}

/// The picture's heading: the first text of a node named as a title.
std::string TitleOf(const std::vector<Ref<Node>>& visible) {
    for (const Ref<Node>& node : visible) {
        const std::string label = LabelOf(*node);
        if (Lower(node->Name()).find("title") != std::string::npos && !label.empty() &&
            std::ranges::none_of(label, [](unsigned char c) { return std::isdigit(c); })) {
            return label;
        }
    }
    return {};
}

}  // namespace

bool RanksWithinItsFeature(const Figure& figure) { return figure.what == kServerBest || figure.what == kFirstPlace; }

bool IsTheAccountsOwn(const Figure& figure, const std::string& account) {
    return figure.of == account && (figure.what == kFightValue || figure.what == kHeroesOwned);
}

std::vector<std::string> RankFaults(const Ref<Node>& root) {
    std::vector<std::string> faults;
    for (auto& [board, standings] : BoardsIn(VisibleNodes(root))) {
        std::ranges::stable_sort(standings, {}, &Standing::place);
        for (std::size_t i = 1; i < standings.size(); ++i) {
            const Standing& above = standings[i - 1];
            const Standing& below = standings[i];
            if (ValueOf(above.score).value_or(0) >= ValueOf(below.score).value_or(0)) continue;
            faults.push_back(fmt::format("ranks on {} place {} ({}) under place {} ({})", board, below.place,
                                         below.score, above.place, above.score));
        }
    }
    return faults;
}

/// The picture that a player's avatar shows beside a name, or nothing.
std::string FaceOf(const std::vector<std::vector<Ref<Node>>>& rows) {
    if (rows.empty()) return {};
    for (const Ref<Node>& node : rows.back()) {
        const std::string name = Lower(node->Name());
        const Ref<Node> head = node->Parent();
        if (name.find("icon") == name.npos || !head || Lower(head->Name()).find("head") == std::string::npos) continue;
        const auto* image = node->TryGet<Image>();
        if (image && image->GetSprite()) return image->GetSprite()->Name();
    }
    return {};
}

/// A player's name, which some rows keep in a text named for the uid ("textLeaderUid"), though not the uid itself.
bool IsPlayersName(const Node& node) {
    const std::string label = LabelOf(node);
    const bool uidNamed = Lower(node.Name()).find("uid") != std::string::npos && label.find(':') == label.npos &&
                          std::ranges::any_of(label, [](unsigned char c) { return !std::isdigit(c); });
    return IsName(node) || uidNamed;
}

std::vector<std::string> BorrowedFaces(const Ref<Node>& root, std::string_view ownName, std::string_view ownUid) {
    const std::vector<Ref<Node>> visible = VisibleNodes(root);
    std::vector<std::pair<std::string, std::string>> faces;
    for (const Ref<Node>& node : visible) {
        if (!IsPlayersName(*node)) continue;
        const auto rows = RowsOf(node, visible, IsPlayersName);
        if (const std::string face = IsPlayer(rows) ? FaceOf(rows) : std::string(); !face.empty()) {
            faces.emplace_back(LabelOf(*node), face);
        }
    }
    const auto own = std::ranges::find(faces, ownName, &std::pair<std::string, std::string>::first);
    std::vector<std::string> faults;
    if (own == faces.end()) return faults;
    for (const auto& [name, face] : faces) {
        // The own uid stands beside the own avatar too.
        if (name != ownName && name != ownUid && face == own->second) {
            faults.push_back(fmt::format("\"{}\" wears the face of the player \"{}\"", name, ownName));
        }
    }
    return faults;
}

std::vector<Figure> ReadFigures(const Ref<Node>& root, std::string_view feature, const std::string& account) {
    const std::vector<Ref<Node>> visible = VisibleNodes(root);
    std::vector<Figure> figures;
    std::vector<Ref<Node>> names;
    std::ranges::copy_if(visible, std::back_inserter(names), [](const Ref<Node>& node) { return IsName(*node); });
    // A view's things are those of the first player it shows, or else the veteran's.
    const auto player =
        std::ranges::find_if(names, [&](const Ref<Node>& name) { return IsPlayer(RowsOf(name, visible)); });
    const std::string owner = player == names.end() ? account : LabelOf(**player);
    for (const Ref<Node>& name : names) {
        for (Figure& figure : FiguresOf(name, visible, owner)) figures.push_back(std::move(figure));
    }
    std::ranges::move(OwnFightValuesIn(visible, names, owner), std::back_inserter(figures));
    if (std::optional<Figure> heroes = HeroesOwnedIn(visible, owner)) figures.push_back(std::move(*heroes));
    std::ranges::move(BalancesIn(visible), std::back_inserter(figures));
    // A lone reward is the offer's own, or that of the player shown; a list of them changes with its tab.
    const std::string heading = TitleOf(visible);
    const std::string offer = owner.empty() ? heading : fmt::format("{}\" of \"{}", heading, owner);
    if (std::vector<Figure> rewards = RewardsIn(visible, offer); !heading.empty() && rewards.size() == 1) {
        figures.push_back(std::move(rewards.front()));
    }
    std::ranges::move(ServerBestsIn(visible, feature), std::back_inserter(figures));
    for (auto& [board, standings] : BoardsIn(visible)) {
        const auto first = std::ranges::min_element(standings, {}, &Standing::place);
        if (first->place == 1) figures.push_back({kFirstPlace, board, first->score, std::string(feature)});
    }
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

std::vector<std::string> OverCaps(const std::vector<Figure>& figures) {
    std::vector<std::string> faults;
    for (const Figure& cap : figures) {
        if (cap.what != kCap) continue;
        for (const Figure& balance : figures) {
            if (balance.what != kBalance || balance.form != cap.form) continue;
            if (ValueOf(balance.value).value_or(0) <= ValueOf(cap.value).value_or(0)) continue;
            faults.push_back(fmt::format("shows {} of {} over its cap {}", balance.value, cap.form, cap.value));
        }
    }
    return faults;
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
            // Bests and first places are measured against each other alone: a feature's pictures may stage other
            // days and tabs.
            if (RanksWithinItsFeature(figure)) continue;
            const auto [seen, isNew] = first.try_emplace(figure.Key(), Seen{figure.value, picture});
            if (isNew || SameValue(seen->second.value, figure.value)) continue;
            disagreements.push_back(fmt::format("{}: shows {} {}, where {} shows {}", picture, figure.Key(),
                                                figure.value, seen->second.picture, seen->second.value));
        }
    }
    // A best of the whole server is at least the first place of each board that its feature ranks it on.
    for (const auto& [picture, figures] : figuresByPicture) {
        for (const Figure& best : figures) {
            if (best.what != kServerBest) continue;
            for (const auto& [boardPicture, boardFigures] : figuresByPicture) {
                for (const Figure& first : boardFigures) {
                    if (first.what != kFirstPlace || first.form != best.form) continue;
                    if (ValueOf(best.value).value_or(0) >= ValueOf(first.value).value_or(0)) continue;
                    disagreements.push_back(fmt::format("{}: shows {} {}, below the first place {} on {} in {}",
                                                        picture, best.Key(), best.value, first.value, first.of,
                                                        boardPicture));
                }
            }
        }
    }
    return disagreements;
}

}  // namespace wk::drive
