#include "outbox.h"

#include "backend/storage/database.h"

namespace backend::outbox {

void add(const Connection& c, const Mail& mail) {
    c.prepare("INSERT INTO outbox (recipient, subject, body, link, created_at) VALUES (?, ?, ?, ?, ?)")
        .bindAll(mail.recipient, mail.subject, mail.body, mail.link, mail.createdAt)
        .run();
}

std::vector<Mail> newestFirst(const Connection& c, int limit) {
    Statement query = c.prepare(
        "SELECT id, recipient, subject, body, link, created_at FROM outbox ORDER BY created_at DESC, id DESC LIMIT ?");
    query.bindAll(limit);
    std::vector<Mail> mails;
    while (query.step())
        mails.push_back(
            {query.integer(0), query.text(1), query.text(2), query.text(3), query.text(4), query.integer(5)});
    return mails;
}

} // namespace backend::outbox
