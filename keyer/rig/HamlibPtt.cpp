/*
 * Keys a transmitter through one Hamlib rig link that a worker thread opens, uses and closes. Open
 * queues Connect without waiting for it, while SetPtt, ReadPtt and Close go through RunBounded and
 * wait for their job. The jobs alone touch rig_ and settings_, so neither has a lock; open_ stays
 * with the calling thread. A non-null rig_ means a link that is open and counted in rig_release.
 */
#include "rig/HamlibPtt.h"

#include <mutex>
#include <string>

#include "port/PttLink.h"
#include "rig/HamlibLibrary.h"
#include "rig/RigModels.h"
#include "rig/RigRelease.h"

namespace vesk {

namespace {

// Hamlib's functions; throws when the library cannot be loaded.
const HamlibFunctions& Api() {
    std::string why;
    const HamlibFunctions* api = Hamlib(&why);
    if (api == nullptr) throw RigFailedError(why);
    return *api;
}

CommPortError HamlibError(int rc) {
    const char* text = Api().error_text(rc);
    std::string description = text ? text : "Hamlib error";
    // Line ends at the end of Hamlib's text are cut, so the description fits into a one-line
    // message.
    while (!description.empty() && (description.back() == '\n' || description.back() == '\r'))
        description.pop_back();
    // Hamlib returns its error codes negated; both signs are taken as a timeout, which keeps its
    // own error code.
    if (rc == -RIG_ETIMEOUT || rc == RIG_ETIMEOUT)
        return CommPortError(description, kCommErrRigTimeout, "Hamlib");
    return RigFailedError(description);
}

void SetConf(RIG* rig, const char* name, const std::string& value) {
    const token_t token = Api().token_lookup(rig, name);
    if (token == RIG_CONF_END) throw RigFailedError(std::string("Hamlib has no setting ") + name);
    const int rc = Api().set_conf(rig, token, value.c_str());
    if (rc != RIG_OK) throw HamlibError(rc);
}

}  // namespace

HamlibPtt::HamlibPtt() : worker_(std::make_unique<BoundedWorker>()) {}

// Close hands the release to the worker; ending the worker next lets that job finish while rig_
// still exists.
HamlibPtt::~HamlibPtt() {
    Close();
    worker_.reset();
}

template <class R>
R HamlibPtt::RunBounded(std::function<R()> job) {
    // No result means the job outlasted kBound. It may still be running then, so a job must not
    // hold references to its caller's locals.
    std::optional<R> result = worker_->Run<R>(std::move(job), kBound);
    if (!result) throw RigTimeoutError();
    return *result;
}

void HamlibPtt::Connect() {
    const HamlibFunctions& hamlib = Api();
    rig_model_t model = RIG_MODEL_DUMMY;
    // CM108 keying needs no particular radio, so it stays with the dummy model and sets just the
    // PTT type and device.
    if (settings_.Method == PttMethod::Cat) model = settings_.RigModel;
    if (settings_.Method == PttMethod::Rigctld) model = RIG_MODEL_NETRIGCTL;
    if (hamlib.get_caps(model) == nullptr)
        throw RigFailedError("Hamlib knows no rig model " + std::to_string(model));
    RIG* rig = hamlib.init(model);
    if (rig == nullptr) throw RigFailedError("Hamlib cannot set up rig model " + std::to_string(model));
    try {
        // Hamlib's own timeout equals the keyer's wait, and without retries a silent radio does
        // not hold the worker for several timeouts.
        SetConf(rig, "timeout", std::to_string(kBound.count()));
        SetConf(rig, "retry", "0");
        switch (settings_.Method) {
            case PttMethod::Cat:
                SetConf(rig, "rig_pathname", settings_.RigDevice);
                if (settings_.RigSpeed > 0)
                    SetConf(rig, "serial_speed", std::to_string(settings_.RigSpeed));
                break;
            case PttMethod::Rigctld: SetConf(rig, "rig_pathname", settings_.RigctldAddress); break;
            case PttMethod::Cm108:
                SetConf(rig, "ptt_type", "CM108");
                SetConf(rig, "ptt_pathname", settings_.CM108Device);
                break;
            case PttMethod::Serial: throw RigFailedError("The serial method has no rig link");
        }
        // A rig keyed over its control link: CAT PTT, unless the model keys
        // its data input that way (then its own kind of CAT PTT stays).
        if (settings_.Method != PttMethod::Cm108 && rig->caps->ptt_type != RIG_PTT_RIG_MICDATA)
            SetConf(rig, "ptt_type", "RIG");
        const int rc = hamlib.open(rig);
        if (rc != RIG_OK) throw HamlibError(rc);
    } catch (...) {
        // rig_ is still null here, so after a failure the next keying starts again with a new rig.
        hamlib.cleanup(rig);
        throw;
    }
    rig_ = rig;
    rig_release::LinkOpened();
}

void HamlibPtt::Disconnect() noexcept {
    if (rig_ == nullptr) return;
    // Released whatever the link last did: a keying that timed out may
    // still have reached the radio.
    // A link is open only where Hamlib was loaded.
    const HamlibFunctions& hamlib = *Hamlib();
    hamlib.set_ptt(rig_, RIG_VFO_CURR, RIG_PTT_OFF);
    hamlib.close(rig_);
    hamlib.cleanup(rig_);
    rig_ = nullptr;
    rig_release::LinkClosed();
}

void HamlibPtt::Open(const PortBlock& settings) {
    // An earlier link is closed first, because Connect would overwrite rig_.
    if (open_) Close();
    open_ = true;
    worker_->Post([this, settings] {
        // The job has its own copy of the settings, as it may run after Open has returned.
        settings_ = settings;
        try {
            Connect();
        } catch (const CommPortError&) {
            // Told by the first keying, which tries again.
        }
    });
}

void HamlibPtt::SetPtt(bool on) {
    // Set here too, since this job may connect by itself and Close does nothing while open_ is
    // false.
    open_ = true;
    RunBounded<bool>([this, on] {
        if (rig_ == nullptr) {
            // Without a link there is nothing to release, so unkeying succeeds without connecting.
            if (!on) return true;
            Connect();
        }
        const int rc = Api().set_ptt(rig_, RIG_VFO_CURR, on ? RIG_PTT_ON : RIG_PTT_OFF);
        if (rc != RIG_OK) throw HamlibError(rc);
        return true;
    });
}

bool HamlibPtt::ReadPtt() {
    return RunBounded<bool>([this] {
        // Unlike keying, reading does not try to connect.
        if (rig_ == nullptr) throw RigFailedError("The rig link is not open");
        ptt_t ptt = RIG_PTT_OFF;
        const int rc = Api().get_ptt(rig_, RIG_VFO_CURR, &ptt);
        if (rc != RIG_OK) throw HamlibError(rc);
        return ptt != RIG_PTT_OFF;
    });
}

void HamlibPtt::Close() noexcept {
    // open_ says that a close is due, not that the radio answered: Open sets it before Connect has
    // run.
    if (!open_) return;
    open_ = false;
    try {
        RunBounded<bool>([this] {
            Disconnect();
            return true;
        });
    } catch (...) {
        // The job finishes in the background; the destructor waits for it.
    }
}

std::vector<RigModel> HamlibPtt::Models() const {
    return HamlibRigModels();
}

}  // namespace vesk
