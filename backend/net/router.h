#pragma once

#include "message.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace backend {

using Handler = std::function<void(const Request&, Response&)>;

/**
 * @brief Routes by exact path, then method. An unknown path is a 404; a known path asked with
 * another method is a 405 naming the methods it takes. HEAD is served by the GET handler.
 */
class Router {
public:
    void get(const std::string& path, Handler handler);
    void post(const std::string& path, Handler handler);

    void dispatch(const Request& req, Response& res) const;

private:
    struct Methods {
        Handler get;
        Handler post;
    };
    std::unordered_map<std::string, Methods> m_paths;
};

} // namespace backend
