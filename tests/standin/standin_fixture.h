#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/time.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/social/ctl_mail.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "standin/feature.h"
#include "standin/server.h"
#include "tests/standin/wire_client.h"

namespace wk::standin {

/// A stand-in with one new player logged in, at noon on Wednesday 1 January 2025.
inline std::vector<std::pair<int, int>> Pairs(const ItemRows& rows) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& row : rows) pairs.emplace_back(row[0], row[1]);
    return pairs;
}

class StandinTest : public testing::Test {
protected:
    template <md::CMD kId>
    ResponseOf<kId> Call(const RequestOf<kId>& request = {}) {
        return client.Call<kId>(request);
    }

    /// Buys `count` of the goods `goods` the way `type` names; the reply's status (0 when bought).
    int Shop(int goods, int count, md::SHOP_BUY_TYPE type = md::SHOP_BUY_TYPE_ITEM) {
        md::UserShopping request;
        request.set_id(goods);
        request.set_count(count);
        request.set_shopbuytype(type);
        Call<md::CMD_USER_SHOPPING>(request);
        return client.status;
    }

    /// A task as the player's client is told of it.
    md::TaskData TaskData(int task) {
        md::GetOneTaskData request;
        request.set_taskid(task);
        return Call<md::CMD_GET_ONE_TASK_DATA>(request).taskdata();
    }

    /// The campaign level whose pass opens every battle mode.
    static constexpr int kEveryModeOpen = 8;
    /// Passes the campaign up to `level`, which opens the modes and functions that ask for it.
    void PassLevels(int level) {
        server.EditPlayer([level](Player& player) { player.Role().set_battlelevel(level); });
    }

    void Give(int itemId, int count) {
        server.EditPlayer([&](Player& player) { player.Grant(itemId, count); });
    }

    int Count(int itemId) {
        int count = 0;
        server.EditPlayer([&](Player& player) { count = player.Count(itemId); });
        return count;
    }

    /// The items of the mails of one title, as [item id, count] pairs, of every mail in the box.
    std::vector<std::pair<int, int>> MailedItems(const std::string& title) { return MailedItems(client, title); }
    /// The same, in the mailbox of the player of another client.
    static std::vector<std::pair<int, int>> MailedItems(WireClient& whose, const std::string& title) {
        md::GetMailList request;
        request.mutable_paginate()->set_page(1);
        request.mutable_paginate()->set_pagesize(100);
        std::vector<std::pair<int, int>> items;
        const auto mails = whose.Call<md::CMD_GET_MAIL_LIST>(request);
        for (const auto& entity : mails.maillist()) {
            if (entity.mail().title() != title) continue;
            for (const auto& item : entity.mail().mailitems()) items.emplace_back(item.itemid(), item.quantity());
        }
        return items;
    }
    static Server::Options OnVirtualClock() {
        Time::UseVirtualCalendar(1'735'704'000'000, 8 * 3600);
        Io::SetLockstep(true);
        return {};
    }

    Server server{OnVirtualClock()};
    WireClient client{server, "device"};
};

}  // namespace wk::standin
