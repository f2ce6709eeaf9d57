// A staff member's own check-in through the back end: today's row, or a pending submission for
// the owner's approval.
import type { SupabaseClient } from '@supabase/supabase-js';

type Row = Record<string, unknown>;
const NOT_SUBMITTED = 'Attendance was not submitted. Please try again.';
const specific = (c: unknown) => typeof c === 'string' && !!c.trim() && !['all', 'both'].includes(c.trim());

export async function submitMyAttendance(client: Pick<SupabaseClient, 'rpc'>, o: { submit?: boolean; companyId?: string | null } = {}): Promise<{ record: Row | null; created: boolean }> {
  const submit = !!o.submit;
  if (submit && !specific(o.companyId)) throw new Error('Select a specific company before marking attendance.');
  const { data, error } = await client.rpc('my_staff_attendance', { p_company_id: submit ? String(o.companyId).trim() : null, p_submit: submit });
  if (error) {
    if (error.code === 'PGRST202' || error.code === '42883') throw new Error('Staff attendance needs the latest database update. Please contact the owner.');
    throw new Error(error.message || NOT_SUBMITTED);
  }
  const out = (data ?? {}) as { record?: Row | null; created?: boolean };
  const record = out.record && typeof out.record === 'object' ? out.record : null;
  if (submit && !record?.id) throw new Error(NOT_SUBMITTED);
  return { record, created: !!out.created };
}
