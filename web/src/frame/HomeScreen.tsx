// The home screen: a staff member's own cards, the day's dashboard for the owner and those who may
// see it, and the welcome card with its shortcuts, language choice and staff logins.
import { isOwnerRole } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import DashboardView from '../reports/dashboard/DashboardView';
import StaffDashboard from '../reports/staffDash/StaffDashboard';
import { FirstScreen } from './FirstScreen';

export default function HomeScreen(props: FrameViewProps) {
  const owner = isOwnerRole(props.currentUser.role);
  const business = owner || props.perms.dashboardView === true;
  return (
    <>
      {owner ? null : <StaffDashboard currentUser={props.currentUser} perms={props.perms} showToast={props.showToast} />}
      {business ? <DashboardView {...props} /> : null}
      <FirstScreen {...props} />
    </>
  );
}
