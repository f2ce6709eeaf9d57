// The home screen: the day's dashboard for the owner and those who may see it, above the welcome
// card with its shortcuts, language choice and staff logins.
import { isOwnerRole } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import DashboardView from '../reports/dashboard/DashboardView';
import { FirstScreen } from './FirstScreen';

export default function HomeScreen(props: FrameViewProps) {
  const business = isOwnerRole(props.currentUser.role) || props.perms.dashboardView === true;
  return (
    <>
      {business ? <DashboardView {...props} /> : null}
      <FirstScreen {...props} />
    </>
  );
}
