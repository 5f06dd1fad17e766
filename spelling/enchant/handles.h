// Move-only owners of Enchant's broker and dictionaries.
#pragma once

#include <enchant.h>

#include <memory>
#include <utility>

namespace spelling::enchant {

struct BrokerFree {
    void operator()(EnchantBroker* broker) const { enchant_broker_free(broker); }
};
using Broker = std::unique_ptr<EnchantBroker, BrokerFree>;

// A dictionary, handed back to the broker that made it.
class Dict {
public:
    Dict() = default;
    Dict(EnchantBroker* broker, EnchantDict* dict) : broker_(broker), dict_(dict) {}
    Dict(Dict&& o) noexcept : broker_(o.broker_), dict_(std::exchange(o.dict_, nullptr)) {}
    Dict& operator=(Dict&& o) noexcept {
        if (this != &o) {
            reset();
            broker_ = o.broker_;
            dict_ = std::exchange(o.dict_, nullptr);
        }
        return *this;
    }
    Dict(const Dict&) = delete;
    Dict& operator=(const Dict&) = delete;
    ~Dict() { reset(); }

    EnchantDict* get() const { return dict_; }
    explicit operator bool() const { return dict_ != nullptr; }
    void reset() {
        if (dict_)
            enchant_broker_free_dict(broker_, std::exchange(dict_, nullptr));
    }

private:
    EnchantBroker* broker_ = nullptr;
    EnchantDict* dict_ = nullptr;
};

}  // namespace spelling::enchant
