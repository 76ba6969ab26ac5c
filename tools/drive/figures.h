#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace wk::drive {

/// A figure that a picture shows of something named: "Lv" of "指挥官v8r" is 12.
struct Figure {
    std::string what;
    std::string of;
    std::string value;
    /// How the label reads with the digits left out ("Lv.#", "第#关"), and on which board, for a ranked board's
    /// columns mean what the board ranks by.
    std::string form;

    std::string Key() const { return what + " of \"" + of + "\" as \"" + form + "\""; }
};

/// The figures drawn below `root`: each level, fight value, star count, count of a kind and damage that stands beside
/// a name, by the name; a fight value beside no name, as the `account`'s own; how many heroes a list of hero cells
/// shows owned; each balance of the currency bars and its cap, by its currency's icon; a lone reward cell, by the
/// heading and the item's icon; and the first place of each ranked board and each best of the whole server, by
/// `feature`, whose boards rank what its bests count. What no player shown owns is the `account`'s. A name that shows
/// two values of one kind in one picture (a before and an after) is left out.
std::vector<Figure> ReadFigures(const Ref<Node>& root, std::string_view feature = {}, const std::string& account = {});

/// Where a currency bar among `figures` shows more than the cap that time fills it to. Only a grant lifts a balance
/// past its cap, and the gallery's world stages none: a picture that shows one reads as another player's.
std::vector<std::string> OverCaps(const std::vector<Figure>& figures);

/// Whether the figure is a best of the server or a board's first place, which are measured against the pictures of
/// their feature however each of them stages the account.
bool RanksWithinItsFeature(const Figure& figure);

/// Whether the figure is the fight value or the heroes of the `account` itself, which every world of the account keeps
/// whatever else its staging adds.
bool IsTheAccountsOwn(const Figure& figure, const std::string& account);

/// Where a ranked board below `root` shows a place above a better score.
std::vector<std::string> RankFaults(const Ref<Node>& root);

/// Where a player below `root` other than the one named `ownName` (with the uid `ownUid`) wears that player's avatar,
/// which nobody else does.
std::vector<std::string> BorrowedFaces(const Ref<Node>& root, std::string_view ownName, std::string_view ownUid);

/// Figures as lines that cross a process boundary among faults, and back.
std::string EncodeFigure(const Figure& figure);
bool DecodeFigure(const std::string& line, Figure& figure);

/// Where pictures of one world disagree: for each figure, the pictures by name that show it otherwise than the first,
/// and each best of the whole server below a first place of its feature's boards. Two readings agree when each could
/// show the other's value as it rounds: "15.2k" and 15,260 are one fight value, 5505 another.
std::vector<std::string> Disagreements(const std::map<std::string, std::vector<Figure>>& figuresByPicture);

}  // namespace wk::drive
