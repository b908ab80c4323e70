#!/usr/bin/perl
# Prints the names that shell scripts call as commands, one a line, sorted: the first word of each
# command, past the words that only lead one in ("then", "exec", "nice", "sudo", assignments, ...).
# Text that is no command is left out: comments, quoted text (but a command substitution inside
# double quotes), arithmetic, parameter expansions, arrays' elements, case labels, and here-
# documents other than scripts (a body that starts with "#!"). Functions that the scripts define
# are left out too. Usage: called_programs.pl <script>...
use strict;
use warnings;

# The code of the text at pos($$t) on, up to its end or, nested, the ")" that closes it; quoted
# text and what is no command become "@".
sub Code {
  my ($t, $nested) = @_;
  my ($out, $depth, @heredocs) = ('', 0);
  while (pos($$t) < length $$t) {
    my $at = pos($$t);
    my $wordStart = $at == 0 || substr($$t, $at - 1, 1) =~ /[\s;&|()]/;
    if ($$t =~ /\G\\\n/gc) { $out .= ' ' }
    elsif ($$t =~ /\G\\./gcs) { $out .= '@' }
    elsif ($$t =~ /\G\$?'[^']*'/gc) { $out .= '@' }
    elsif ($$t =~ /\G"/gc) { $out .= Quoted($t) }
    elsif ($$t =~ /\G\$\(\(/gc) { Skip($t, '(', ')', 2); $out .= '@' }
    elsif ($$t =~ /\G\$\(/gc) { $out .= '$(' . Code($t, 1) . ')' }
    elsif ($$t =~ /\G`((?:[^`\\]|\\.)*)`/gcs) { my $inner = $1; pos($inner) = 0; $out .= '$(' . Code(\$inner, 0) . ')' }
    elsif ($$t =~ /\G\$\{/gc) { Skip($t, '{', '}', 1); $out .= '@' }
    elsif ($wordStart && $$t =~ /\G[A-Za-z_]\w*=\(/gc) { Code($t, 1); $out .= '@' }
    elsif ($wordStart && $$t =~ /\G#[^\n]*/gc) { }
    elsif ($$t =~ /\G<<</gc) { $out .= '<<<' }
    elsif ($$t =~ /\G<<-?\s*(['"]?)(\w+)\1/gc) { push @heredocs, $2; $out .= '@' }
    elsif ($$t =~ /\G\n/gc) {
      $out .= "\n";
      for my $end (@heredocs) {
        $$t =~ /\G(.*?)^\t*\Q$end\E(?:\n|\z)/gcms or $$t =~ /\G(.*)/gcs;
        my $body = $1;
        pos($body) = 0;
        $out .= Code(\$body, 0) . "\n" if $body =~ /\A#!/;
      }
      @heredocs = ();
    }
    elsif ($nested && $$t =~ /\G\(/gc) { ++$depth; $out .= '(' }
    elsif ($nested && $$t =~ /\G\)/gc) { return $out if $depth-- == 0; $out .= ')' }
    else { $$t =~ /\G(.)/gcs; $out .= $1 }
  }
  return $out;
}

# Double-quoted text from after its opening quote through its closing one: "@", with the command
# substitutions inside.
sub Quoted {
  my ($t) = @_;
  my $out = '@';
  while (pos($$t) < length $$t) {
    if ($$t =~ /\G"/gc) { last }
    elsif ($$t =~ /\G\\./gcs) { }
    elsif ($$t =~ /\G\$\(\(/gc) { Skip($t, '(', ')', 2) }
    elsif ($$t =~ /\G\$\(/gc) { $out .= ' $(' . Code($t, 1) . ') ' }
    elsif ($$t =~ /\G`((?:[^`\\]|\\.)*)`/gcs) { my $inner = $1; pos($inner) = 0; $out .= ' $(' . Code(\$inner, 0) . ') ' }
    else { $$t =~ /\G./gcs }
  }
  return $out;
}

# Past the closing bracket of depth brackets already open.
sub Skip {
  my ($t, $open, $close, $depth) = @_;
  while ($depth > 0 && $$t =~ /\G(\Q$open\E|\Q$close\E|[^\Q$open$close\E]+)/gc) {
    $depth += $1 eq $open ? 1 : $1 eq $close ? -1 : 0;
  }
}

my (%called, %functions);
for my $file (@ARGV) {
  open my $in, '<', $file or die "$file: $!\n";
  my $text = do { local $/; <$in> };
  pos($text) = 0;
  my $code = Code(\$text, 0);
  $functions{$1} = 1 while $code =~ /(?:^|[;&|{(\s])(?:function\s+)?([A-Za-z_][\w.-]*)\s*\(\)/g;
  $code =~ s/(^|;;)[ \t]*[^\s();|]+(?:\s*\|\s*[^\s();|]+)*\)/$1 /mg;  # case labels
  while ($code =~ /(?:^|[;&|({!]|\$\()\s*(?:(?:then|do|else|elif|if|while|until|exec|time|command|sudo|nice|!|\$\w+)\s+)*
                   (?:[A-Za-z_]\w*=(?:[^\s\$]|\$(?!\())*\s+)*(?:(?:timeout|taskset\s+-c)\s+\S+\s+|xargs(?:\s+-\S+)*\s+)?
                   ([A-Za-z][\w.+-]*)(?=\s|$|[;&|)])/gmx) {
    $called{$1} = 1;
  }
}
print "$_\n" for sort grep { !$functions{$_} } keys %called;
