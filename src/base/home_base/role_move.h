#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "ui/framework/ui_base.h"

namespace wk {

class Sprite;

/// One of the player's heroes walking on the map, drawn from one of its two walks.
class HomeBaseMoveRoleItem : public UIResBase {
public:
    void SetData(int roleId) { roleID = roleId; }
    int RoleId() const { return roleID; }
    /// Shows the walk of a stretch and direction, mirrored as the walk needs.
    Task<> UpdateAni(int pathIndex, int direction);

private:
    void OnInit() override;
    static std::string GetIconPath(int roleID, const std::string& file);
    Task<std::vector<std::shared_ptr<Sprite>>> LoadSprites(int set);

    int roleID = 0;
    std::vector<std::shared_ptr<Sprite>> sprites1, sprites2;
    int request_ = 0;
};

/// The heroes that walk a ring of four nodes round the map, each stretch on the layer that suits it.
/// Its walkers stand on the map's layers, so its release clears them; its listeners end with it.
class HomeBaseRoleMoveInfoContent : public UIResBase {
public:
    void SetLayers(Ref<Node> layer1, Ref<Node> layer2);

    static int GetPathIndex(int from, int to);
    static int GetMoveDirect(int from, int to);
    /// Stretches 0 and 3 are walked on the first layer, 1 and 2 on the second.
    static bool WalksOnFirstLayer(int pathIndex) { return pathIndex == 0 || pathIndex == 3; }
    /// Which walk, and whether mirrored, a stretch and direction use.
    static std::pair<int, bool> GetAniResType(int pathIndex, int direction);
    /// Between one and five of the player's heroes that may walk, the first of them.
    static std::vector<int> GetRoleIDList();
    void InitRoleList();
    void ClearRoleList();

private:
    void OnInit() override;
    void StartMove(int roleId);
    void CreateNextMove(int roleId, int node, bool startOnNode);
    void excuteMove(int roleId, int from, int to, float startShare);
    Ref<Node> GetMoveLayer(int pathIndex) const {
        return WalksOnFirstLayer(pathIndex) ? roleMoveLayer1 : roleMoveLayer2;
    }

    Child<Node> homeBaseMoveRoleItem{this, "HomeBaseMoveRoleItem"};
    Ref<Node> roleMoveLayer1, roleMoveLayer2;
    std::vector<Vec3> pathNodePosList;
    std::map<int, Ref<HomeBaseMoveRoleItem>> roleItemDic;
};

}  // namespace wk
