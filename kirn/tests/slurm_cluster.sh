#!/bin/sh
# A single-node Slurm cluster for the tests, everything inside one folder:
#   slurm_cluster.sh start DIR   write DIR/slurm.conf and a munge key, start munged, slurmctld and
#                                slurmd (as root), wait until the node is idle
#   slurm_cluster.sh stop DIR    end the three daemons by the process ids in DIR
# Commands reach the cluster with SLURM_CONF=DIR/slurm.conf.
set -eu
action=$1
dir=$2
stop() {
  for d in slurmd slurmctld munged; do
    if [ -f "$dir/$d.pid" ]; then
      kill "$(cat "$dir/$d.pid")" 2>/dev/null || true
      rm -f "$dir/$d.pid"
    fi
  done
}
case "$action" in
  start)
    mkdir -p "$dir/state" "$dir/spool" "$dir/log"
    node=$(hostname -s)
    port=${KIRN_SLURM_PORT:-16817}
    dd if=/dev/urandom of="$dir/munge.key" bs=1024 count=1 2>/dev/null
    chmod 400 "$dir/munge.key"
    cat > "$dir/slurm.conf" <<CONF
ClusterName=kirntest
SlurmctldHost=$node(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$port
SlurmdPort=$((port + 1))
AuthType=auth/munge
AuthInfo=socket=$dir/munge.socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
MaxArraySize=10001
NodeName=$node NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=test Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
    export SLURM_CONF="$dir/slurm.conf"
    munged --key-file="$dir/munge.key" --socket="$dir/munge.socket" \
           --pid-file="$dir/munged.pid" --log-file="$dir/log/munged.log" \
           --seed-file="$dir/munge.seed" --force
    slurmctld
    slurmd
    i=0
    until sinfo --noheader --format=%t 2>/dev/null | grep -q idle; do
      i=$((i + 1))
      if [ "$i" -gt 60 ]; then
        echo "the test cluster did not come up; see $dir/log" >&2
        stop
        exit 1
      fi
      sleep 0.5
    done
    ;;
  stop) stop ;;
  *) echo "usage: slurm_cluster.sh start|stop DIR" >&2; exit 2 ;;
esac
