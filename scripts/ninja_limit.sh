# Sourced by the build scripts: sets ninja_limit to ninja's load-limit arguments. Ninja holds back
# new jobs while the load average is above twice the core count, which keeps several builds on one
# machine from swamping it. The load average is the whole machine's, so the limit applies only
# where every core of the machine is this build's: in CI (CI=true), or where this process sees
# fewer cores than the machine has (an affinity mask, a container's processor quota), the
# neighbours' load would stall the build, and it uses every core it has instead.
ninja_limit=()
cores=$(nproc)
machine=$(getconf _NPROCESSORS_ONLN)
if [ -r /sys/fs/cgroup/cpu.max ]; then
  read -r quota period < /sys/fs/cgroup/cpu.max || true
  if [ "${quota:-max}" != max ] && [ $(( (quota + period - 1) / period )) -lt "$cores" ]; then
    cores=$(( (quota + period - 1) / period ))
  fi
fi
if [ "${CI:-}" != true ] && [ "$cores" -ge "$machine" ]; then
  ninja_limit=(-l "$(( cores * 2 ))")
fi
